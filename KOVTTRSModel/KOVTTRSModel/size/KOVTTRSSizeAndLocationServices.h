// The sizes and locations of TTRSs, for the host's dimensioning commands. It keeps nothing between calls.
#pragma once

#include "KOVITTRS.h"
#include "KOVITTRSFactory.h"
#include "KOVITTRSSizeAndLocationServices.h"
#include "KOVIWireframe.h"
#include "KOVPathElement.h"
#include "KOVTTRSLocation.h"

// Where the TTRS of a location dimension is made, and what it stands for.
struct KOVTTRSDimensionOutputContext {
    // May be null: PrepareDimensionOutputContext does not test it, so CreateDimensionTTRS does
    // before using it.
    KOVITTRSFactory_var ttrsFactory;
    // Tested before a context is built, so points and lines can be made from it without another
    // test.
    KOVINUVFactory_var shapeDesignFactory;
    KOVPathElement_var path;
    // Together with the reference, this becomes the represented TTRS of the dimension. It also
    // decides in whose feature container the points and lines are made.
    KOVITTRS_var located;
    KOVBaseUnknown_var reference;
    // Needed for linear locations alone, where one of the frame's planes is the second end of the
    // dimension.
    KOVIMf3DAxisSystem_var frame;
};

// The four location methods share ComputeLocationGeometry and differ in which of its results they
// hand out. ComputeLocationForPath goes further and builds a dimension TTRS from the measured
// geometry, through the private helpers below.
class KOVTTRSSizeAndLocationServices : public KOVITTRSSizeAndLocationServices {
public:
    HRESULT GetDiameter(const KOVITTRS_var& ttrs, double& diameter) override;
    HRESULT ChooseFeatureType(const KOVListValKOVBaseUnknown_var* selection, const KOVBaseUnknown_var& target,
                              const KOVPathElement_var& contextPath, KOVITTRS_var& ttrs,
                              KOVTTRSFeatureType& featureType) override;
    HRESULT GetFeatureTypeName(const KOVITTRS_var& ttrs, KOVTTRSFeatureType featureType,
                               KOVUnicodeString& name) override;
    // Takes linear and angular types alike. The value is written on any success code and left
    // alone on failure.
    HRESULT ComputeLocation(const KOVIMf3DAxisSystem_var& frame, KOVTTRSLocationType locationType,
                            const KOVITTRS_var& located, double& value) override;
    // Returns S_OK with a null dimensionTTRS when the location was measured but no output context
    // could be had, so callers must test the pointer as well as the result. Once the arguments are
    // accepted, plane is written even if the measurement fails.
    HRESULT ComputeLocationForPath(const KOVIMf3DAxisSystem_var& frame, KOVTTRSLocationType locationType,
                                   const KOVITTRS_var& located, const KOVBaseUnknown_var& reference,
                                   const KOVPathElement_var& path, KOVMathPlane& plane,
                                   KOVITTRS_var& dimensionTTRS) override;
    // Refuses an angular type with E_UNEXPECTED. The three outputs are written only on S_OK
    // itself, not on other success codes.
    HRESULT ComputeLinearLocation(const KOVIMf3DAxisSystem_var& frame, KOVTTRSLocationType locationType,
                                  const KOVITTRS_var& located, KOVMathPlane& plane,
                                  KOVMathPoint& locatedPoint, KOVMathPoint& referencePoint) override;
    // The counterpart for angular types: a linear one is refused, and the plane and both lines are
    // written only on S_OK.
    HRESULT ComputeAngularLocation(const KOVIMf3DAxisSystem_var& frame, KOVTTRSLocationType locationType,
                                   const KOVITTRS_var& located, KOVMathPlane& plane,
                                   KOVMathLine& referenceLine, KOVMathLine& locatedLine) override;
    HRESULT CreateFrameReferenceTTRS(const KOVIMf3DAxisSystem_var& frame, KOVTTRSLocationType locationType,
                                     const KOVPathElement_var& path, KOVBaseUnknown_var& ttrs) override;
    HRESULT GetTTRSAxis(const KOVITTRS_var& ttrs, const KOVBaseUnknown_var& ttrsList,
                        KOVMathAxis& axis) override;
    HRESULT CreateTTRSFromPath(const KOVITTRS_var& ttrs, const KOVPathElement_var& contextPath,
                               const KOVPathElement_var& factoryPath, const KOVBaseUnknown_var& part,
                               KOVITTRS_var& result) override;
    HRESULT CreateTTRS(const KOVListValKOVBaseUnknown_var& components, KOVITTRS_var& ttrs) override;
    HRESULT CreateTTRSFromGeometry(const KOVBaseUnknown_var& geometry, const KOVPathElement_var& contextPath,
                                   int factoryOption, KOVBaseUnknown_var& ttrs) override;

private:
    using Context = KOVTTRSDimensionOutputContext;

    // Measures without making anything in the document, which is why the plain queries can share
    // it with ComputeLocationForPath.
    static HRESULT ComputeLocationGeometry(const KOVIMf3DAxisSystem_var& frame,
                                           KOVTTRSLocationType locationType, const KOVITTRS_var& located,
                                           KOVTTRSLocationGeometry& geometry);

    // Nothing when the located TTRS is not where points and lines can be made.
    static std::optional<Context> PrepareDimensionOutputContext(const KOVIMf3DAxisSystem_var& frame,
                                                                const KOVITTRS_var& located,
                                                                const KOVBaseUnknown_var& reference,
                                                                const KOVPathElement_var& path);

    // Each gives null when it fails, and leaves in the document what it has made so far.
    KOVITTRS_var CreatePointDimensionTTRS(const Context& context, const KOVMathPoint& point,
                                          KOVTTRSLocationType frameReferenceType);
    // For angular locations. The frame needs no TTRS of its own here, since the first and second
    // lines are both drawn as features.
    KOVITTRS_var CreateTwoLineDimensionTTRS(const Context& context, const KOVMathLine& first,
                                            const KOVMathLine& second);
    // Takes the line by value because its scale is changed before it is drawn.
    static KOVISpecObject_var CreateLineFeature(const Context& context, KOVMathLine line);
    // Makes two TTRSs: the dimension over the two drawn components, and the one it represents,
    // over the located TTRS and the reference. Gives the first, linked to the second.
    static KOVITTRS_var CreateDimensionTTRS(const Context& context, const KOVBaseUnknown_var& first,
                                            const KOVBaseUnknown_var& second);
};
