// What the MCX services write to standard error while KOV_WEP_DEBUG_CODE_MCX is set. Each function is one
// trace point, and does nothing, not even build its text, while the switch is off.
#pragma once

#include "KOVGeomRerouteServices.h"
#include "KOVMCXInterfaces.h"

namespace KOVMCXTraces {

bool IsOn();

void Banner();
// A title under a banner.
void Title(const char* title);

// "label = " and the dump of a value.
void Object(const char* label, const KOVBaseUnknown_var& object);
void Path(const char* label, const KOVPathElement_var& path);
void PathWithAdhesion(const char* label, const KOVPathElement_var& path);
void PLO(const char* label, const KOVIPrdLinkableObjectMediator_var& plo);
void PLOs(const char* label, const KOVListValKOVBaseUnknown_var& plos);
void Instances(const char* label, const KOVListValKOVIPrdObject_var& instances);
void Count(const char* label, int count);

// Finding and creating connections.
void ConnectionRequest(const KOVBaseUnknown_var& products, const KOVListValKOVBaseUnknown_var& plos);
void TTRSListRequest(const KOVListValKOVBaseUnknown_var& plos, const KOVPathElement_var& contextPath);
void ImpactWritten(const KOVIMCXAssemblyBase_var& mcx, int index, int countBefore);

// The search for a common product.
KOVUnicodeString DumpProductPath(const KOVListValKOVIPrdObject_var& path);
void ProductPath(const char* heading, const KOVListValKOVIPrdObject_var& path);
void WarnIfReference(const char* place, const KOVIPrdObject_var& instance);

// The search for the input that coincides with an RGE.
void Positions(const KOVMathTransformation& local, const KOVMathTransformation& absolute);
void Candidate(int position, const KOVBaseUnknown_var& candidate, const KOVPathElement_var& path);
void Comparison(const KOVCellSignature& reference, const KOVCellSignature& candidate);

} // namespace KOVMCXTraces
