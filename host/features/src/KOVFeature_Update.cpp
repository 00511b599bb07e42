// What is up to date, and the building of what is not.
//
// Changes are pushed along the reverse index, so that asking a current feature costs nothing; a suspect
// feature then settles the question by looking at its inputs.
#include "KOVFeatureStore.h"
#include "KOVOsmEarlyEmulator.h"

namespace {

// Like the features themselves, these belong to one thread at a time.
struct {
    int clock = 0; // ticks at each build
    int pass = 0;  // counts the outermost calls of Update
    bool updating = false;
    bool building = false;
} session;

// Raises a flag for a scope, whatever leaves it.
class Raised {
public:
    explicit Raised(bool& flag) : _flag(flag), _before(std::exchange(flag, true)) {}
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;
    ~Raised() { _flag = _before; }

private:
    bool& _flag;
    bool _before;
};

bool EmulatorFindsStale(const KOVFeature& feature)
{
    KOVOsmEarlyEmulator* emulator = KOVOsmEarlyEmulator::Find(feature.IsA());
    return emulator && emulator->BeforeIsUpToDate(&feature) == S_FALSE;
}

// Runs a block as a feature's build, and gives the error that it raised, if any. A fault of the code fails
// the build as an error does, named after the stage of the feature's life that met it.
template <class Block>
KOVError_var RunAsBuild(bool& building, KOVFeature& feature, const char* stage, Block block)
{
    const Raised inThisFeature{building};
    const Raised inSession{session.building};
    RMQTkCompatCtx context;
    context.Run([&] {
        try {
            block();
        } catch (const KOVException&) {
            throw;
        } catch (const std::exception& fault) {
            KOVThrow(
                KOVFormat("The %s of %s failed: %s.", stage, feature.GetDisplayName().c_str(), fault.what()));
        }
    });
    return context.GetError();
}

} // namespace

std::vector<KOVFeature_var> KOVFeature::ListInputs() const
{
    std::vector<KOVFeature_var> inputs;
    for (const Attribute& attribute : _attributes) {
        if (!attribute.IsInput())
            continue;
        for (const Link& link : attribute.links) {
            if (link.target)
                inputs.emplace_back(link.target);
        }
    }
    return inputs;
}

void KOVFeature::NoteChange(const Attribute& attribute)
{
    if (!attribute.IsInput() || _removing)
        return;
    if (!session.building)
        MakeStale();
    else if (!attribute.links.empty())
        MakeSuspect(); // it may have gained an input that was never built
}

void KOVFeature::NotifyImpact()
{
    AfterImpact();
    if (KOVOsmEarlyEmulator* emulator = KOVOsmEarlyEmulator::Find(IsA()))
        emulator->AfterNotifyImpact(this);
}

void KOVFeature::MakeStale()
{
    MakeSuspect();
    _state = State::Stale;
    _failedPass = 0;
}

void KOVFeature::MakeSuspect()
{
    if (_state != State::Current)
        return;
    _state = State::Suspect;
    WarnDependents();
    NotifyImpact();
}

void KOVFeature::WarnDependents()
{
    std::vector<KOVFeature_var> reached{this};
    for (std::size_t i = 0; i < reached.size(); ++i) {
        for (const Pointer& pointer : reached[i]->_pointers) {
            if (pointer.attribute->mode == KOVAttrMode::Input && pointer.holder->_state == State::Current) {
                pointer.holder->_state = State::Suspect;
                reached.emplace_back(pointer.holder);
            }
        }
    }
    for (const KOVFeature_var& dependent : reached | std::views::drop(1))
        dependent->NotifyImpact();
}

void KOVFeature::MakeCurrent()
{
    _state = State::Current;
    _verifiedAt = session.clock;
}

bool KOVFeature::AreInputsUnchanged()
{
    const Raised checking{_checking};
    return std::ranges::all_of(ListInputs(), [&](const KOVFeature_var& input) {
        return input->_stamp <= _verifiedAt && input->IsUpToDate();
    });
}

bool KOVFeature::IsUpToDate()
{
    if (_building || _checking)
        return true;
    if (IsNull() || _state == State::Stale || EmulatorFindsStale(*this))
        return false;
    if (_state == State::Suspect && AreInputsUnchanged())
        MakeCurrent();
    return _state == State::Current;
}

void KOVFeature::SetUpToDate(bool upToDate)
{
    if (upToDate)
        MakeCurrent();
    else
        MakeStale();
    if (KOVOsmEarlyEmulator* emulator = KOVOsmEarlyEmulator::Find(IsA()))
        emulator->AfterSetUpToDate(this, upToDate);
}

void KOVFeature::SetUpdateStamp(int stamp)
{
    _stamp = stamp;
    session.clock = std::max(session.clock, stamp);
}

void KOVFeature::Update()
{
    if (!session.updating)
        ++session.pass;
    const Raised updating{session.updating};
    if (const KOVError_var failure = Refresh())
        failure->raise();
}

// Brings the feature up to date, and gives the first failure met on the way. What has failed once is not
// tried again within one update, however many features depend on it.
KOVError_var KOVFeature::Refresh()
{
    if (_updating || IsNull() || (_state == State::Current && IsUpToDate()))
        return nullptr;
    if (_failedPass == session.pass)
        return _failure;

    const KOVFeature_var self{this};
    const Raised updating{_updating};
    KOVError_var failure;
    for (const KOVFeature_var& input : ListInputs()) {
        const KOVError_var inputFailure = input->Refresh();
        if (!failure)
            failure = inputFailure;
    }
    if (IsNull() || (!failure && IsUpToDate()))
        return failure;

    Rebuild();
    _failure = failure ? failure : _buildError;
    _failedPass = _failure ? session.pass : 0;
    return _failure;
}

void KOVFeature::Rebuild()
{
    _buildError = RunAsBuild(_building, *this, "update", [&] {
        KOVOsmEarlyEmulator* emulator = KOVOsmEarlyEmulator::Find(IsA());
        const bool prepared = !emulator || SUCCEEDED(emulator->BeforeUpdate(this));
        const KOVIBuild_var build{this};
        if (!prepared || (build && FAILED(build->Build())))
            KOVThrow("The update of " + GetDisplayName() + " failed.");
    });

    _stamp = ++session.clock;
    ForgetAbsentInputs();
    MakeCurrent();
    const auto isCurrent = [](const KOVFeature_var& input) { return input->_state == State::Current; };
    if (_buildError)
        _state = State::Stale;
    else if (!std::ranges::all_of(ListInputs(), isCurrent))
        _state = State::Suspect;
    WarnDependents();
}

void KOVFeature::Restore(std::unordered_set<const KOVFeature*>& pending)
{
    if (pending.erase(this) == 0)
        return;
    for (const KOVFeature_var& input : ListInputs())
        input->Restore(pending);

    _buildError = RunAsBuild(_building, *this, "opening", [&] { AfterOpen(); });
    if (_buildError)
        MakeStale();
}
