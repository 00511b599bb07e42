#include "KOVTrace.h"

#include "KOVRegistry.h"

namespace {

bool& SwitchOf(std::string_view name)
{
    static KOVRegistry<bool> switches;
    return EntryOf(switches, name);
}

} // namespace

KOVTrace::KOVTrace(std::string name, std::string_view /*module*/, int mode, std::string_view /*output*/,
                   int bufferSize)
    : _name(std::move(name)), _mode(mode), _bufferSize(bufferSize), _active(SwitchOf(_name))
{}

void KOVTrace::Activate(std::string_view name, bool on)
{
    SwitchOf(name) = on;
}
