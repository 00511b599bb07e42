/*
 * Keeps two registries, emulators by late type and blocks by name, and supplies default hooks for
 * emulators that override only some. Blocks enter on construction and emulators through Register,
 * and their destructors take them out again. The registries hold plain pointers, so an entry is
 * good only as long as its object lives. The update code of KOVFeature looks its emulator up by
 * type whenever it calls a hook.
 */
#include "KOVOsmEarlyEmulator.h"

#include "KOVHashTable.h"

#include <algorithm>
#include <map>
#include <ranges>

namespace {

// Never destroyed: the emulators and blocks of other modules withdraw as the process ends.

KOVSysSimpleHashTable<std::string, KOVOsmEarlyEmulator*>& Emulators()
{
    static auto& emulators = *new KOVSysSimpleHashTable<std::string, KOVOsmEarlyEmulator*>;
    return emulators;
}

std::map<std::string, const KOVEarlyData*, std::less<>>& Blocks()
{
    static auto& blocks = *new std::map<std::string, const KOVEarlyData*, std::less<>>;
    return blocks;
}

} // namespace

KOVOsmEarlyEmulator::~KOVOsmEarlyEmulator()
{
    for (const std::string& type : ListEmulatedTypes()) {
        // Another emulator may hold the type, and its entry must stay. ListEmulatedTypes returns a
        // copy, so removing does not disturb the loop.
        if (Find(type) == this)
            Emulators().Remove(type);
    }
}

bool KOVOsmEarlyEmulator::Register(const std::string& lateType)
{
    return Emulators().Insert(lateType, this);
}

KOVOsmEarlyEmulator* KOVOsmEarlyEmulator::Find(const std::string& lateType)
{
    KOVOsmEarlyEmulator* const* emulator = Emulators().Locate(lateType);
    return emulator ? *emulator : nullptr;
}

std::vector<std::string> KOVOsmEarlyEmulator::ListEmulatedTypes()
{
    const auto types = std::views::keys(Emulators());
    return {types.begin(), types.end()};
}

bool KOVOsmEarlyEmulator::OnRemove(const KOVBaseUnknown_var& /*feature*/, bool /*closing*/)
{
    return true;
}

void KOVOsmEarlyEmulator::AfterCreation(const KOVBaseUnknown_var& /*feature*/,
                                        const KOVBaseUnknown_var& /*container*/)
{}

void KOVOsmEarlyEmulator::BeforeStream(const KOVBaseUnknown_var& /*feature*/) {}

void KOVOsmEarlyEmulator::AfterNotifyImpact(const KOVBaseUnknown_var& /*feature*/) {}

// Only S_FALSE makes IsUpToDate answer false; the default leaves the decision to the feature's own
// state.
HRESULT KOVOsmEarlyEmulator::BeforeIsUpToDate(const KOVBaseUnknown_var& /*feature*/)
{
    return S_OK;
}

void KOVOsmEarlyEmulator::AfterSetUpToDate(const KOVBaseUnknown_var& /*feature*/, bool /*upToDate*/) {}

// A failing result makes Rebuild skip Build and fail the update.
HRESULT KOVOsmEarlyEmulator::BeforeUpdate(const KOVBaseUnknown_var& /*feature*/)
{
    return S_OK;
}

KOVEarlyData::KOVEarlyData(std::string name, KOVAttrType type, KOVAttrShape listShape)
    : _name(std::move(name)), _type(type), _listShape(listShape)
{
    // A later block of the same name takes the entry over, which is why the destructor checks
    // before erasing.
    Blocks()[_name] = this;
}

KOVEarlyData::KOVEarlyData(std::string name, std::vector<KOVAttrDeclaration> keys)
    : KOVEarlyData(std::move(name), KOVAttrType::None)
{
    _keys = std::move(keys);
    for (KOVAttrDeclaration& key : _keys)
        key.blockType = _name;
}

KOVEarlyData::~KOVEarlyData()
{
    if (KOVOsmCreateEarlateBlockByName(_name) == this)
        Blocks().erase(_name);
}

std::vector<KOVAttrDeclaration> KOVEarlyData::Declare(KOVAttrKey name, KOVAttrMode mode, bool isList) const
{
    std::vector<KOVAttrDeclaration> declarations = _keys;
    // With keys a and b, declaring c gives c, a, b; declaring a gives a, b as they stand, and then
    // mode and isList have no effect.
    if (std::ranges::find(_keys, name, &KOVAttrDeclaration::name) == _keys.end()) {
        declarations.insert(declarations.begin(), {std::string{name}, _type,
                                                   isList ? _listShape : KOVAttrShape::Single, mode, _name});
    }
    return declarations;
}

const KOVEarlyData* KOVOsmCreateEarlateBlockByName(std::string_view name)
{
    const auto found = Blocks().find(name);
    return found == Blocks().end() ? nullptr : found->second;
}
