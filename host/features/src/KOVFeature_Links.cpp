// The object cells of a feature, and the reverse index that mirrors them.
#include "KOVDocument.h"
#include "KOVFeatureStore.h"
#include "KOVHashTable.h"
#include "KOVOmbLinks.h"
#include "KOVSpecServices.h"

// Attach and Detach alone set a link's target, so that the reverse index and the father always agree with it.

void KOVFeature::Attach(const Attribute& attribute, Link& link, KOVFeature& target, KOVLinkKind kind)
{
    // Assigning the whole link also drops the address that a dormant link carried, so attaching is
    // what wakes it.
    link = {&target, kind};
    // There is one entry per cell: a feature held by two cells of one attribute gets two equal
    // entries, and Detach takes away one for each cell.
    target._pointers.push_back({this, attribute.declaration, kind});
    if (kind == KOVLinkKind::Component)
        target._father = this;
}

void KOVFeature::Detach(const Attribute& attribute, Link& link)
{
    if (KOVFeature* target = link.target) {
        std::vector<Pointer>& pointers = target->_pointers;
        const auto newest =
            std::find(pointers.rbegin(), pointers.rend(), Pointer{this, attribute.declaration, link.kind});
        // base() points one past the element found, hence the step back. The entry must exist,
        // which holds as long as Attach alone sets targets.
        pointers.erase(std::prev(newest.base()));
        if (link.kind == KOVLinkKind::Component)
            target->_father = nullptr;
    }
    link = {};
}

void KOVFeature::DetachAll()
{
    for (Attribute& attribute : _attributes) {
        for (Link& link : attribute.links)
            Detach(attribute, link);
    }
}

// A member leaves its cell.
void KOVFeature::Vacate(Attribute& attribute, int cell)
{
    std::vector<Link>& links = attribute.links;
    // The cell counts from 1. Detach must come before the erase, since it needs the link's target
    // and kind to find the reverse entry.
    Detach(attribute, links[cell - 1]);
    // Slots keep their numbers while other shapes close up: vacating cell 2 of A, B, C leaves A,
    // empty, C in slots and A, C elsewhere. Vacating cell 3 of those slots then trims them to A
    // alone.
    if (attribute.declaration->shape != KOVAttrShape::Slots)
        links.erase(links.begin() + (cell - 1));
    while (!links.empty() && links.back().IsEmpty())
        links.pop_back();
    // Comes last because NoteChange, during a build, looks at whether the attribute still holds
    // links.
    NoteChange(attribute);
}

// Takes this feature out of the cell that an entry of its reverse index stands for.
void KOVFeature::CutLink(Pointer pointer)
{
    // The pointer is taken by value because Vacate calls Detach, which erases this very entry from
    // _pointers. The holder must still have the attribute and a matching cell.
    Attribute& attribute = *pointer.holder->Find(pointer.attribute->name);
    const auto link = std::find_if(attribute.links.rbegin(), attribute.links.rend(), [&](const Link& each) {
        return each.target == this && each.kind == pointer.kind;
    });
    // The distance to rend is the cell number counted from 1: a match in the last of three cells
    // gives 3, in the first 1.
    pointer.holder->Vacate(attribute, static_cast<int>(attribute.links.rend() - link));
}

bool KOVFeature::CanLinkTo(const KOVFeature* target, KOVLinkKind kind) const
{
    if (!target || !target->_container || !_container)
        return false;
    if (kind != KOVLinkKind::Component)
        return true;

    // The climb starts at this feature itself, so it cannot become its own child. If A is the
    // father of B, B climbs to A and refuses it as a component.
    for (const KOVFeature* ancestor = this; ancestor; ancestor = ancestor->_father) {
        if (ancestor == target)
            return false;
    }
    return target->_container->_document == _container->_document;
}

// Writes one cell, or empties it when the handle is null. A handle that is set but holds no
// KOVFeature yields a null target, which CanLinkTo rejects, so the call fails and does not clear
// the cell.
HRESULT KOVFeature::SetLink(KOVAttrKey key, int index, const KOVBaseUnknown_var& feature, KOVLinkKind kind)
{
    const KOVFeature_var target{feature};
    Attribute* attribute = Find(key);
    if (!attribute || index < 0 || (feature && !CanLinkTo(target.get(), kind)))
        return E_FAIL;

    // A dormant link reads as null, so writing null over it is no change and does not lose it.
    std::vector<Link>& links = attribute->links;
    std::size_t offset = attribute->WriteOffset(index, links.size());
    const KOVFeature* present = offset < links.size() ? links[offset].target : nullptr;
    if (present == target.get() && (!present || links[offset].kind == kind))
        return S_OK;

    // The child leaves its old father before Attach overwrites _father. Writing A at offset 2 of
    // A, B, C: leaving gives B, C, the offset becomes 1, and A replaces C, which gives B, A.
    if (target && kind == KOVLinkKind::Component) {
        // A child that moves up its own list closes the list up behind it.
        const bool movesUp = target->_father == this &&
                             attribute->declaration->shape != KOVAttrShape::Slots &&
                             std::ranges::any_of(links | std::views::take(offset), [&](const Link& link) {
                                 return link.target == target.get() && link.kind == kind;
                             });
        target->LeaveFather();
        offset -= movesUp ? 1 : 0;
    }
    // Sized only now, since the list may just have got shorter; a write past the end pads it with
    // empty cells.
    links.resize(std::max(links.size(), offset + 1));
    Detach(*attribute, links[offset]);
    if (target)
        Attach(*attribute, links[offset], *target, kind);
    NoteChange(*attribute);
    return S_OK;
}

HRESULT KOVFeature::SetSpecObject(KOVAttrKey key, const KOVISpecObject_var& feature, int index)
{
    const Attribute* attribute = Find(key);
    return attribute ? SetLink(key, index, feature, attribute->DefaultLinkKind()) : E_FAIL;
}

HRESULT KOVFeature::SetUniversalLink(KOVAttrKey key, const KOVIOmbUniversalLink_var& link, int index)
{
    const KOVISpecObject_var target = link ? link->GetTarget() : nullptr;
    return target ? SetLink(key, index, target, KOVLinkKind::Universal) : E_FAIL;
}

HRESULT KOVFeature::SetExternalObject(KOVAttrKey key, const KOVILinkableObject_var& object, int index)
{
    return SetLink(key, index, object, KOVLinkKind::Universal);
}

HRESULT KOVFeature::InsertSpecObject(KOVAttrKey key, const KOVISpecObject_var& feature, int index)
{
    const KOVFeature_var target{feature};
    Attribute* attribute = Find(key);
    if (!attribute || index < 1 || !CanLinkTo(target.get(), attribute->DefaultLinkKind()))
        return E_FAIL;

    const KOVLinkKind kind = attribute->DefaultLinkKind();
    if (kind == KOVLinkKind::Component)
        target->LeaveFather();
    std::vector<Link>& links = attribute->links;
    // The offset is worked out after the child has left: inserting A at 3 into A, B, C finds B, C
    // and gives B, C, A. An index past the end appends, so 9 in a list of three becomes offset 3.
    const auto link = links.emplace(links.begin() + std::min<std::ptrdiff_t>(index - 1, std::ssize(links)));
    Attach(*attribute, *link, *target, kind);
    NoteChange(*attribute);
    return S_OK;
}

HRESULT KOVFeature::RemoveSpecObject(KOVAttrKey key, const KOVISpecObject_var& feature)
{
    const int cell = GetPosition(key, feature);
    if (cell == 0)
        return E_FAIL;

    // A child keeps its father until its life cycle has run.
    Attribute& attribute = *Find(key);
    if (attribute.links[cell - 1].kind == KOVLinkKind::Component)
        return KOVRemoveFeature(feature);
    Vacate(attribute, cell);
    return S_OK;
}

// Rewrites the cell with the same target and the wanted kind. SetLink takes a new kind as a change
// and moves the father with it: for Component the feature leaves its former father, for Reference
// Detach clears it.
HRESULT KOVFeature::SetAggregation(KOVAttrKey key, const KOVISpecObject_var& feature, bool aggregated)
{
    const int cell = GetPosition(key, feature);
    return cell == 0
               ? E_FAIL
               : SetLink(key, cell, feature, aggregated ? KOVLinkKind::Component : KOVLinkKind::Reference);
}

KOVISpecObject_var KOVFeature::GetSpecObject(KOVAttrKey key, int index) const
{
    const Attribute* attribute = Find(key);
    const Link* link = attribute ? CellAt(attribute->links, index) : nullptr;
    return link ? link->target : nullptr;
}

bool KOVFeature::IsLinkDormant(KOVAttrKey key, int index) const
{
    const Attribute* attribute = Find(key);
    const Link* link = attribute ? CellAt(attribute->links, index) : nullptr;
    return link && link->address;
}

int KOVFeature::GetPosition(KOVAttrKey key, const KOVISpecObject_var& feature) const
{
    const KOVFeature_var target{feature};
    const Attribute* attribute = Find(key);
    // A null target must stop here, or the search would match the first empty or dormant cell.
    if (!attribute || !target)
        return 0;
    const auto link = std::ranges::find(attribute->links, target.get(), &Link::target);
    return link == attribute->links.end() ? 0 : static_cast<int>(link - attribute->links.begin()) + 1;
}

// Empty and dormant cells are skipped, so a place in the result is not a cell number.
std::vector<KOVISpecObject_var> KOVFeature::GetSpecObjects(KOVAttrKey key) const
{
    std::vector<KOVISpecObject_var> features;
    if (const Attribute* attribute = Find(key)) {
        for (const Link& link : attribute->links) {
            if (link.target)
                features.emplace_back(link.target);
        }
    }
    return features;
}

std::vector<KOVISpecObject_var> KOVFeature::GetPointingObjects() const
{
    std::vector<KOVISpecObject_var> holders;
    holders.reserve(_pointers.size());
    for (const Pointer& pointer : _pointers)
        holders.emplace_back(pointer.holder);
    return Distinct(holders);
}

std::vector<KOVSpecPointing> KOVFeature::ListPointing() const
{
    std::vector<KOVSpecPointing> pointings;
    pointings.reserve(_pointers.size());
    for (const Pointer& pointer : _pointers)
        pointings.push_back({pointer.holder, pointer.attribute->name});
    return pointings;
}

std::vector<KOVSpecPointing> KOVFeature::ListPointing(KOVLinkKind kind) const
{
    std::vector<KOVSpecPointing> pointings;
    for (const Pointer& pointer : _pointers) {
        if (pointer.kind == kind)
            pointings.push_back({pointer.holder, pointer.attribute->name});
    }
    return pointings;
}

// The document is about to close: the links that other documents hold keep only this feature's address.
void KOVFeature::SuspendLinksFromOtherDocuments()
{
    const KOVDocument* document = _container->_document;
    // Goes over a copy, as each Detach erases from _pointers. One pass handles every matching cell
    // of the attribute, so a later entry for the same attribute finds nothing left.
    for (const Pointer& pointer : std::vector{_pointers}) {
        if (pointer.holder->_container->_document == document)
            continue;
        Attribute& attribute = *pointer.holder->Find(pointer.attribute->name);
        for (Link& link : attribute.links) {
            if (link.target != this)
                continue;
            const KOVLinkKind kind = link.kind;
            pointer.holder->Detach(attribute, link);
            link = {nullptr, kind, std::make_unique<KOVFeatureAddress>(document->GetUuid(), _id, _stamp)};
        }
    }
}

// A build that went without an input of a closed document has seen none of it, so that the input makes this
// feature stale when its document opens again.
void KOVFeature::ForgetAbsentInputs()
{
    for (Attribute& attribute : _attributes) {
        for (Link& link : attribute.links) {
            if (link.address && attribute.IsInput())
                link.address->stamp = KOVFeatureAddress::kUnseen;
        }
    }
}

// An input that was rebuilt or removed while the link slept makes this feature stale.
void KOVFeature::ResumeLinksInto(const KOVDocument& document)
{
    for (Attribute& attribute : _attributes) {
        for (Link& link : attribute.links) {
            if (!link.address || link.address->document != document.GetUuid())
                continue;
            const KOVFeature_var target = document.FindFeature(link.address->id);
            // Compared before Attach, which wipes the address. If the target is not found, the
            // link stays dormant.
            const bool changed = !target || target->_stamp != link.address->stamp;
            if (target)
                Attach(attribute, link, *target, link.kind);
            if (!attribute.IsInput())
                continue;

            // MakeCurrent here only moves _verifiedAt up to the session clock, so that
            // AreInputsUnchanged counts the input's stamp as seen. A feature that is already stale
            // or suspect is not raised back by one unchanged input.
            if (changed)
                MakeStale();
            else if (target->_state != State::Current)
                MakeSuspect();
            else if (_state == State::Current)
                MakeCurrent();
        }
    }
}
