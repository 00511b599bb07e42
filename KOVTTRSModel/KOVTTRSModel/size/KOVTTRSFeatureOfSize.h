// Decides whether a TTRS carries a size (a diameter, a width, an angle), and measures it.
//
// The stored class and canonicity decide first. Failing that, a node is a feature of size when all its
// components have the same size.
#pragma once

#include "KOVITTRSAdvanced.h"
#include "KOVTTRSModelExport.h"

#include <optional>

KOV_DECLARE_HANDLE(KOVITTRS);

class KOVTTRSMODEL_API KOVTTRSFeatureOfSize {
public:
    explicit KOVTTRSFeatureOfSize(const KOVBaseUnknown_var& ttrs);
    virtual ~KOVTTRSFeatureOfSize() = default;

    // Evaluates once. The answer does not depend on whether the size could be measured.
    KOVTTRSFeatureOfSizeKind Evaluate();

    // Each gives the TTRS that carries the value, and whether several elements share it; E_FAIL when the
    // TTRS has no such size.
    HRESULT GetDiameter(double& value, KOVITTRS_var& element, bool& several);
    // The diameter of the centre circle; GetDiameter gives that of the tube.
    HRESULT GetTorusSize(double& value, KOVITTRS_var& element, bool& several);
    HRESULT GetAngle(double& value, KOVITTRS_var& element, bool& several);
    HRESULT GetWidth(double& value, KOVITTRS_var& element, bool& several);
    // The second width of a rectangular pin or hole.
    HRESULT GetPinHoleSize(double& value, KOVITTRS_var& element, bool& several);

private:
    struct Size {
        double value = 0;
        KOVITTRS_var element;
        bool several = false;
    };

    struct Recorder;

    bool EvaluateShape();
    bool EvaluatePrismatic();
    void MeasureAxisDistance(const KOVITTRS_var& ends);
    void MeasureElongated();
    void MeasureRectangular();
    void MeasureRoundedRectangular();
    bool EvaluateGroup();
    HRESULT Report(const std::optional<Size>& size, double& value, KOVITTRS_var& element, bool& several);

    KOVITTRS_var _ttrs;
    KOVMmrTTRSClass _class = KOVMmrNoTTRSClass;
    KOVMmrTTRSNature _nature = KOVMmrSupportTTRS;
    KOVMmrTTRSSurfaceCanonicity _canonicity = KOVCanonicityUnknown;
    KOVTTRSAdmissibleTypeMask _admissibleType = 0;
    std::optional<KOVTTRSFeatureOfSizeKind> _result;
    std::optional<Size> _diameter, _torusSize, _angle, _width, _secondWidth;
};
