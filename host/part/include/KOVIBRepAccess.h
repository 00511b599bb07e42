// A B-rep access is a selected face, edge or vertex: a persistent name, read in the result of a feature.
// It always shows the cells that bear the name now, and a feature gives out one access for each cell.
// Every access also answers KOVIBuildPath, KOVIPathAccess, KOVIFeaturize and KOVIMmiFeaturize.
#pragma once

#include "KOVHandle.h"

#include <string>
#include <vector>

KOV_DECLARE_HANDLE(KOVBody);
KOV_DECLARE_HANDLE(KOVCell);
KOV_DECLARE_HANDLE(KOVISpecObject);

// Bits that say in the result of which feature a B-rep feature reads its name.
enum KOVMfFeatureSupport : unsigned {
    MfInitialFeatureSupport = 0x1,   // the feature that made the cell
    MfSelectingFeatureSupport = 0x2, // the feature in which it was selected
    MfLastFeatureSupport = 0x4,      // the end of the history
    MfNoFeatureSupport = 0x8,
    MfDefaultFeatureSupport = 0x10,
    MfDynamicFeatureSupport = 0x20
};

KOV_DECLARE_HANDLE(KOVIBRepAccess);
class KOVIBRepAccess : public virtual KOVBaseUnknown {
public:
    virtual const std::string& GetBRepName() const = 0;
    // 0 vertex, 1 edge, 2 face.
    virtual int GetDimension() const = 0;

    // The selected cell; null once no cell bears the name.
    virtual KOVCell_var GetCell() = 0;
    // Every cell that bears the name: both halves of a cylinder, all pieces of a face that was cut.
    virtual std::vector<KOVCell_var> GetCells() = 0;
    // One access for each of those cells.
    virtual std::vector<KOVIBRepAccess_var> GetBRepAccesses() = 0;
    virtual KOVBody_var GetBody() = 0;

    // The feature that made the cell: a hole for its wall, a thread for the face that it is cut in. For an
    // edge, the later of the features that made its faces.
    virtual KOVISpecObject_var GetFeature() = 0;
    // The feature whose result carries the cell: the body (mechanical tool) for a face of the finished solid.
    virtual KOVISpecObject_var GetSupport() = 0;
    // The feature that the user saw: the last one of the body, for a face of the finished solid.
    virtual KOVISpecObject_var GetSelectingFeature() = 0;
    // The features whose results show the name without any replay: the support, then its final scope.
    virtual std::vector<KOVISpecObject_var> GetFeatureList() = 0;

    // The accesses of the same name in the result of a feature; for a feature of a solid, in the solid as it
    // stood after that feature, which may replay the history.
    virtual std::vector<KOVIBRepAccess_var> DecodeIn(const KOVISpecObject_var& feature) = 0;
    // The faces next to this face in the result of a feature, one for each name. For a chamfer or a fillet,
    // the two faces that it joins come first.
    virtual std::vector<KOVIBRepAccess_var> GetAdjacentFaces(const KOVISpecObject_var& feature) = 0;

    // True for the same name in the same document, whichever piece and whichever support.
    virtual bool IsSameName(const KOVIBRepAccess_var& other) = 0;

    // KOVMfFeatureSupport bits.
    virtual unsigned GetFeatureSupportMask() const = 0;
    // A new B-rep feature for a name (this access's own, as a rule) on the support that the mask chooses.
    virtual HRESULT CreateBRepFeature(unsigned mask, const std::string& name,
                                      KOVBaseUnknown_var& feature) = 0;
};

using KOVIMmiUseBRepAccess = KOVIBRepAccess;
using KOVIMmiUseBRepAccess_var = KOVIBRepAccess_var;

// The access of a face.
KOV_DECLARE_HANDLE(KOVIRSur);
class KOVIRSur : public virtual KOVIBRepAccess {};

// The access of an edge, which also answers one of the next two.
KOV_DECLARE_HANDLE(KOVIREdgeAccess);
class KOVIREdgeAccess : public virtual KOVIBRepAccess {};

// An edge between two faces.
KOV_DECLARE_HANDLE(KOVIREdge);
class KOVIREdge : public virtual KOVIREdgeAccess {};

// A free edge of a sheet.
KOV_DECLARE_HANDLE(KOVIBorderREdge);
class KOVIBorderREdge : public virtual KOVIREdgeAccess {};

// The access of a cell of a feature's result (a KOVIGeometricalElement); null when the cell is not in it.
KOVIBRepAccess_var KOVBRepDecode(const KOVCell_var& cell, const KOVBaseUnknown_var& element);
// The same, in the feature whose result the body is.
KOVIBRepAccess_var KOVBRepDecodeCellInBody(const KOVCell_var& cell, const KOVBody_var& body);
// The accesses of a stored name in a feature's result; none when no cell bears it.
std::vector<KOVIBRepAccess_var> KOVBRepResolve(const std::string& name, const KOVBaseUnknown_var& element);
