// What a user declares a TTRS to be, in place of what its geometry says: another class with a frame and a
// size of its own, a feature of size or not, and a gender.
//
// The TTRS factory creates the respecification; without one, the operations on class, kind and frame fail.
#pragma once

#include "KOVHandle.h"
#include "KOVTTRSCodes.h"

#include <string>

KOV_DECLARE_HANDLE(KOVICkeParm);
KOV_DECLARE_HANDLE(KOVITTRSCanonicityRespec);

// The reference element that stands for a TTRS respecified as cylindrical or prismatic.
enum KOVTTRSRespecKind : int { KOVRespecPoint = 0, KOVRespecLine = 1, KOVRespecPlane = 2 };

// The length parameters of a respecification.
enum KOVTTRSRespecIndex : int {
    KOVRespecXOrigin = 1,
    KOVRespecYOrigin,
    KOVRespecZOrigin,
    KOVRespecXDirection,
    KOVRespecYDirection,
    KOVRespecZDirection,
    KOVRespecSize
};

// The values of the redefined feature of size: what the rules say, against the TTRS's own analysis.
namespace KOVFoSRedefined {
inline constexpr int kOnlyByRules = -1;
inline constexpr int kNo = 0;
inline constexpr int kYes = 1;
inline constexpr int kOnlyByAnalysis = 2;

constexpr bool IsFeatureOfSize(int value)
{
    return value == kYes || value == kOnlyByAnalysis;
}
} // namespace KOVFoSRedefined

class KOVITTRSCanonicityRespec : public virtual KOVBaseUnknown {
public:
    static constexpr int kFirstVersion = 1;
    // From this version on, a TTRS respecified as planar takes its answers from the TTRS that represents it.
    static constexpr int kDelegatingVersion = 2;

    virtual HRESULT SetRespecifiedClass(KOVMmrTTRSClass respecifiedClass, bool flag) = 0;
    // A TTRS without respecification succeeds, and reads as spherical.
    virtual HRESULT GetRespecifiedClass(KOVMmrTTRSClass* respecifiedClass, bool* flag = nullptr) = 0;

    // Only for a TTRS respecified as cylindrical or prismatic.
    virtual HRESULT SetRespecifiedMRGEKind(int kind) = 0;
    virtual HRESULT GetRespecifiedCode(int* kind) = 0;

    // No TTRS provides them: always E_FAIL.
    virtual HRESULT ReservedA() = 0;
    virtual HRESULT ReservedB() = 0;

    virtual HRESULT SetRespecifiedLength(int index, double millimetres) = 0;
    virtual HRESULT GetRespecifiedLength(int index, double* millimetres) = 0;
    virtual HRESULT GetRespecParameter(int index, KOVICkeParm_var* parameter) = 0;

    // The TTRS that represents one respecified as planar. Finding none is no failure: test the handle.
    virtual HRESULT FindRespecifiedTTRS(KOVBaseUnknown_var& representing) = 0;
    virtual HRESULT GetRespecVersion(int* version) = 0;

    // The origin and direction stored in "MRGEPoint", "MRGELine" or "MRGEPlane".
    virtual HRESULT GetRespecifiedFrame(const std::string& attributeName, double* x, double* y, double* z,
                                        double* dx, double* dy, double* dz) = 0;

    // S_FALSE when nothing is stored and the value was evaluated.
    virtual HRESULT GetFoSRedefined(int* value) = 0;
    virtual HRESULT SetFoSRedefined(int value) = 0;

    // From -2 to 2: positive for a hole, negative for a pin, 0 for neither.
    virtual HRESULT GetGenderRedefined(int* value) = 0;
    virtual HRESULT SetGenderRedefined(int value) = 0;
};
