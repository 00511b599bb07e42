#include "KOVTrace.h"

#include "KOVRegistry.h"

namespace {

bool& SwitchOf(std::string_view name)
{
    static KOVRegistry<bool> switches;
    return EntryOf(switches, name);
}

} // namespace

KOVTrace::KOVTrace(std::string name, std::string module, int mode, std::string output, int bufferSize)
    : _name(std::move(name)), _module(std::move(module)), _mode(mode), _output(std::move(output)),
      _bufferSize(bufferSize), _active(SwitchOf(_name))
{}

void KOVTrace::Activate(std::string_view name, bool on)
{
    SwitchOf(name) = on;
}
