/*
 * Creates a point or line feature through the factory, puts it in the procedural view when it
 * offers that interface, and updates it at once, so that S_OK stands for a feature that has also
 * been built.
 */
#include "KOVTTRSNUVServices.h"

#include "KOVCheck.h"
#include "KOVError.h"
#include "KOVISpecObject.h"
#include "KOVIWireframe.h"

namespace {

constexpr double kLengthOfUnscaledLine = 10.0;

HRESULT InsertAndUpdate(const KOVISpecObject_var& feature)
{
    if (!feature)
        return E_FAIL;
    if (KOVINUVProceduralView_var view{feature})
        view->InsertInProceduralView();
    // An error of the update passes to the caller: a feature whose build failed is no result.
    RMQTkCompatCtx context;
    context.Run([&] { feature->Update(); });
    context.Rethrow();
    return S_OK;
}

} // namespace

HRESULT KOVTTRSNUVServices::CreateLine(const KOVINUVFactory_var& factory, const KOVMathLine& line,
                                       KOVISpecObject_var& feature)
{
    if (!KOVCheckPointer(factory))
        return E_UNEXPECTED;
    const bool scaled = line.GetScale() > KOVGetDefaultTolerance().resolution;
    const double length = scaled ? line.GetScale() : kLengthOfUnscaledLine;
    feature = factory->CreateLine(line.GetOrigin(), line.GetOrigin() + length * line.GetDirection());
    return InsertAndUpdate(feature);
}

HRESULT KOVTTRSNUVServices::CreatePoint(const KOVINUVFactory_var& factory, const KOVMathPoint& point,
                                        KOVISpecObject_var& feature)
{
    if (!KOVCheckPointer(factory))
        return E_UNEXPECTED;
    feature = factory->CreatePoint(point);
    return InsertAndUpdate(feature);
}
