// The attributes of a feature, by key and index.
//
// Indices count from 1. Index 0 stands for "the value": it reads cell 1, and writes cell 1 of a single value
// or a new last cell of a list. A cell that was never written reads as 0, empty or null. Writing an attribute
// that the feature does not carry gives E_FAIL and changes nothing.
#pragma once

#include "KOVISpecObject.h"

KOV_DECLARE_HANDLE(KOVILinkableObject);
KOV_DECLARE_HANDLE(KOVIOmbUniversalLink);

class KOVISpecAttrAccess : public virtual KOVBaseUnknown {
public:
    // The feature carries the attribute, or its type declares it: a feature stored before its type had the
    // attribute has the key and does not carry it.
    virtual bool HasKey(KOVAttrKey key) const = 0;
    virtual bool Carries(KOVAttrKey key) const = 0;
    // Carried, and with something in a cell.
    virtual bool IsValuated(KOVAttrKey key) const = 0;
    // KOVAttrType::List for a list, whose members are of GetElementType; None when not carried.
    virtual KOVAttrType GetKeyType(KOVAttrKey key) const = 0;
    virtual KOVAttrType GetElementType(KOVAttrKey key) const = 0;
    virtual std::vector<KOVAttrDeclaration> ListAttributes() const = 0;
    // The number of cells, empty ones included.
    virtual int GetListSize(KOVAttrKey key) const = 0;
    // Empties the attribute; the features it aggregated are removed.
    virtual HRESULT ResetList(KOVAttrKey key) = 0;

    virtual int GetInteger(KOVAttrKey key, int index = 0) const = 0;
    virtual HRESULT SetInteger(KOVAttrKey key, int value, int index = 0) = 0;
    bool GetBoolean(KOVAttrKey key) const { return GetInteger(key) != 0; }
    HRESULT SetBoolean(KOVAttrKey key, bool value) { return SetInteger(key, value ? 1 : 0); }

    virtual double GetDouble(KOVAttrKey key, int index = 0) const = 0;
    virtual HRESULT SetDouble(KOVAttrKey key, double value, int index = 0) = 0;
    virtual std::vector<double> GetDoubles(KOVAttrKey key) const = 0;
    virtual HRESULT SetDoubles(KOVAttrKey key, const std::vector<double>& values) = 0;

    virtual KOVUnicodeString GetString(KOVAttrKey key, int index = 0) const = 0;
    virtual HRESULT SetString(KOVAttrKey key, const KOVUnicodeString& value, int index = 0) = 0;

    // Links never keep a feature alive, and may cross documents. A link to a removed feature is cut; a link
    // into a closed document reads null until that document is opened again.
    virtual KOVISpecObject_var GetSpecObject(KOVAttrKey key, int index = 0) const = 0;
    // An attribute of type Component aggregates the feature, taking it from its former father; any other
    // refers to it. A child that is overwritten stays in the document, without a father.
    virtual HRESULT SetSpecObject(KOVAttrKey key, const KOVISpecObject_var& feature, int index = 0) = 0;
    virtual HRESULT InsertSpecObject(KOVAttrKey key, const KOVISpecObject_var& feature, int index) = 0;
    // Takes the feature out of the attribute; if the attribute aggregated it, removes it from the document.
    virtual HRESULT RemoveSpecObject(KOVAttrKey key, const KOVISpecObject_var& feature) = 0;
    // Turns the link to a member into an aggregation or into a plain reference.
    virtual HRESULT SetAggregation(KOVAttrKey key, const KOVISpecObject_var& feature, bool aggregated) = 0;
    // The first cell that holds the feature; 0 when none does.
    virtual int GetPosition(KOVAttrKey key, const KOVISpecObject_var& feature) const = 0;
    // The features in the cells, empty cells skipped.
    virtual std::vector<KOVISpecObject_var> GetSpecObjects(KOVAttrKey key) const = 0;
    template <class Interface>
    std::vector<KOVHandle<Interface>> ListMembers(KOVAttrKey key) const
    {
        return Answering<Interface>(GetSpecObjects(key));
    }

    // Links that KOVOmbLinkApplicativeServices finds. GetSpecObject reads them like any other.
    virtual HRESULT SetUniversalLink(KOVAttrKey key, const KOVIOmbUniversalLink_var& link, int index = 0) = 0;
    virtual HRESULT SetExternalObject(KOVAttrKey key, const KOVILinkableObject_var& object,
                                      int index = 0) = 0;

    // The features that point to this one, each once, oldest link first, the father included.
    virtual std::vector<KOVISpecObject_var> GetPointingObjects() const = 0;
    template <class Interface>
    std::vector<KOVHandle<Interface>> ListPointingObjects() const
    {
        return Answering<Interface>(GetPointingObjects());
    }
};
