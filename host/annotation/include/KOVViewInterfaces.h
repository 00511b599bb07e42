// Annotation views and supplemental geometries: references of the product structure that keep
// features, a TTRS set among them, in a container of their own.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVIContainer);

KOV_DECLARE_HANDLE(KOVIMBDView);
KOV_DECLARE_HANDLE(KOVIDifSupplementalGeometry);
KOV_DECLARE_HANDLE(KOVIDifApplicativeContAccess);
KOV_DECLARE_HANDLE(KOVIDifCoreFeatContainer);
KOV_DECLARE_HANDLE(KOVIDifCoreAuthViewsContainer);

class KOVIMBDView : public virtual KOVBaseUnknown {};
class KOVIDifSupplementalGeometry : public virtual KOVBaseUnknown {};

// Answered by both.
class KOVIDifApplicativeContAccess : public virtual KOVBaseUnknown {
public:
    virtual KOVIContainer_var GetApplicativeContainer() = 0;
};

// Marks the container of an annotation view. That of a supplemental geometry is a part container.
class KOVIDifCoreFeatContainer : public virtual KOVBaseUnknown {};

class KOVIDifCoreAuthViewsContainer : public virtual KOVBaseUnknown {
public:
    // The feature that aggregates what the view holds.
    virtual KOVBaseUnknown_var GetRoot() = 0;
};
