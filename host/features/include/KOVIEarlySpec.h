// The attributes of a feature, by selection and cell: the same store as KOVISpecAttrAccess.
//
// Cells count from 1. A failed Select leaves nothing selected: reads then give 0 or null, and writes give
// E_FAIL and change nothing. A feature has one selection, so select again after calling other code.
#pragma once

#include "KOVISpecAttrAccess.h"

KOV_DECLARE_HANDLE(KOVIEarlySpec);

class KOVIEarlySpec : public virtual KOVBaseUnknown {
public:
    // Adds an attribute of a block type, with the keys that the block exposes, and selects it if asked.
    // E_FAIL for an unknown block type or a name that is taken.
    virtual HRESULT AddAttribute(std::string_view blockType, KOVAttrKey name, KOVAttrMode mode, bool isList,
                                 bool select) = 0;
    virtual bool HasAttribute(KOVAttrKey name) const = 0;
    virtual bool Select(KOVAttrKey name) = 0;

    // The number of cells, empty ones included.
    virtual int GetSize() const = 0;
    virtual int GetInteger(int cell) const = 0;
    virtual HRESULT SetInteger(int cell, int value) = 0;
    virtual double GetDouble(int cell) const = 0;
    virtual HRESULT SetDouble(int cell, double value) = 0;
    virtual std::vector<double> GetDoubles() const = 0;
    virtual HRESULT SetDoubles(const std::vector<double>& values) = 0;

    virtual KOVISpecObject_var GetSpecObject(int cell) const = 0;
    // Writes a reference. A child that is overwritten stays in the document, without a father.
    virtual HRESULT SetSpecObject(int cell, const KOVISpecObject_var& feature) = 0;
    // Aggregates the feature in the cell, taking it from its former father.
    virtual HRESULT SetComponent(int cell, const KOVISpecObject_var& feature) = 0;
    // Takes the feature out of the list; if the list aggregated it, removes it from the document.
    virtual HRESULT RemoveSpecObject(const KOVISpecObject_var& feature) = 0;
    // The first cell that holds the feature; 0 when none does.
    virtual int GetPosition(const KOVISpecObject_var& feature) const = 0;
    // The features in the cells, empty cells skipped.
    virtual std::vector<KOVISpecObject_var> GetSpecObjects() const = 0;

    // The operations below need no selection.

    // As KOVISpecObject::ChangeFather.
    virtual HRESULT Aggregate(KOVAttrKey oldKey, const KOVISpecObject_var& newFather, KOVAttrKey newKey) = 0;
    // Lets an aggregated child go: it stays in the document, without a father.
    virtual HRESULT ReleaseComponent(const KOVISpecObject_var& child) = 0;
    virtual bool IsUpToDate() = 0;
};
