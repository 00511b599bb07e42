// Turns features, paths, lists and PLOs into text for traces. Nothing here writes anything.
// A null argument gives the empty text unless stated otherwise; `withFathers` adds the chain of father
// features.
#pragma once

#include "KOVPLOInterfaces.h"
#include "KOVWEPProxyAttributeDesc.h"

KOV_DECLARE_HANDLE(KOVIAlias);
KOV_DECLARE_HANDLE(KOVISpecAttrAccess);
KOV_DECLARE_HANDLE(KOVISpecObject);

class KOVTTRSMODEL_API KOVWEPMCXDebugServices : public virtual KOVBaseUnknown {
public:
    KOVWEPMCXDebugServices() = default;
    KOVWEPMCXDebugServices(const KOVWEPMCXDebugServices&) : KOVBaseUnknown() {}
    KOVWEPMCXDebugServices& operator=(const KOVWEPMCXDebugServices&) { return *this; }

    static KOVUnicodeString ConvertProxyAttrTypeToString(ProxyAttrType type);
    static KOVUnicodeString ExploreKOVWEPProxyAttributeDesc(const KOVWEPProxyAttributeDesc* description);

    // One line for each name. These two say so when their argument is null.
    static KOVUnicodeString ExploreAttributesList(const KOVISpecAttrAccess_var& access);
    static KOVUnicodeString ExploreParents(const KOVISpecObject_var& feature);

    static KOVUnicodeString ExploreDisplayAliasObject(const KOVIAlias_var& alias);

    // The object's names as a feature, its alias and its path, as far as it has them.
    static KOVUnicodeString ExploreDisplayObjectVar(const KOVBaseUnknown_var& object,
                                                    bool withFathers = false);
    static KOVUnicodeString ExploreDisplayObject(KOVBaseUnknown* object, bool withFathers = false);
    static KOVUnicodeString ExploreIUnknownObject(KOVBaseUnknown* object, bool withFathers = false);

    static KOVUnicodeString ExploreDisplaySpecObjectVar(const KOVISpecObject_var& feature,
                                                        bool withFathers = false);
    static KOVUnicodeString ExploreDisplaySpecObject(KOVISpecObject* feature, bool withFathers = false);
    static KOVUnicodeString ExploreDisplaySpecAttrAccessVar(const KOVISpecAttrAccess_var& access,
                                                            bool withFathers = false);
    static KOVUnicodeString ExploreDisplaySpecAttrAccess(KOVISpecAttrAccess* access,
                                                         bool withFathers = false);

    static KOVUnicodeString ExploreDisplayPathElement(const KOVPathElement_var& path);
    static KOVUnicodeString ExploreDisplayPathElementWithAdhesion(const KOVPathElement_var& path);
    static KOVUnicodeString ExploreDisplayPathElementObjectVar(const KOVBaseUnknown_var& object);
    static KOVUnicodeString ExploreDisplayPathElementObject(KOVBaseUnknown* object);

    static KOVUnicodeString ExploreListOfKOVBaseUnknown_var(const KOVListValKOVBaseUnknown_var& list,
                                                            bool withFathers = false);
    static KOVUnicodeString ExploreListOfValKOVBaseUnknown_var(const KOVListValKOVBaseUnknown_var& list,
                                                               bool withFathers = false);
    static KOVUnicodeString ExploreListOfPLO(const KOVListValKOVBaseUnknown_var& list,
                                             bool withFathers = false);
    static KOVUnicodeString ExplorePathOfFirstInstances(const KOVListValKOVIPrdObject_var& path,
                                                        bool withFathers = false);

    // All that the product access services tell about a PLO; "BadInput" for null.
    static KOVUnicodeString
    ExploreDisplayKOVIPrdLinkableObjectMediator(const KOVIPrdLinkableObjectMediator_var& plo);
};
