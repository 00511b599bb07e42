// Derives from one TTRS, the source, the other TTRSs that its faces could make: holes, slots and patterns.
//
// Candidates come from the factory of the source's set, so one that equals an existing TTRS is that TTRS.
// The lists and groups behind the derivations are built on first use and shared by all calls on one object.
// A derivation that fails removes no TTRS that existed before it.
#pragma once

#include "KOVMathLists.h"
#include "KOVTTRSCodes.h"
#include "KOVTTRSModelExport.h"

#include <optional>
#include <vector>

KOV_DECLARE_HANDLE(KOVCell);
KOV_DECLARE_HANDLE(KOVIRGE);
KOV_DECLARE_HANDLE(KOVITTRS);
KOV_DECLARE_HANDLE(KOVITTRSFactory);

class KOVTTRSTrial;

class KOVTTRSMODEL_API KOVTTRSCreationServices {
public:
    // The entries of a range of candidates.
    enum Entry {
        kSupport,        // one support over all the RGEs of a node
        kTabSlotPattern, // planar tabs and slots, or the V slots that the same faces make
        kCylindricalTabSlotPattern,
        kHolePattern,
        kFirstMembersOfHoles, // their round ends, or their wider pairs of sides
        kSecondMembersOfHoles,
        kHole,
        kRecomposedSource, // takes the place of the source, and leaves the other entries empty
        kRangeSize
    };

    explicit KOVTTRSCreationServices(const KOVITTRS_var& ttrs);
    KOVTTRSCreationServices(const KOVTTRSCreationServices&) = delete;
    KOVTTRSCreationServices& operator=(const KOVTTRSCreationServices&) = delete;
    virtual ~KOVTTRSCreationServices() = default;

    // Fills an array of at least kRangeSize entries with every candidate; the others are left null.
    HRESULT CreateAllTTRSRangeForFTCompute(KOVITTRS_var* range, int count);

    // The one support over all the RGEs.
    HRESULT CreateSupportTTRS(KOVITTRS_var* support);
    // The RGEs of the supports under the source, in component order. The list is left alone when there are
    // none.
    HRESULT CreateRGEList(KOVListValKOVBaseUnknown_var& rges);

    HRESULT CreatePatternOfTabsSlotsTTRS(KOVITTRS_var* pattern, bool cylindrical);
    HRESULT CreatePatternOfHolesTTRS(KOVITTRS_var* pattern, KOVITTRS_var* patternA, KOVITTRS_var* patternB,
                                     KOVITTRS_var* planePattern);
    HRESULT CreateHoleTTRS(KOVITTRS_var* hole);

    // Whether the faces make tubes that are open at both ends, and how many. `indices` takes the positions in
    // the RGE list, hole after hole and in order round each; `groups` the same, one list for each hole.
    // S_FALSE, with a count of 1 and no positions, for four RGEs that can form an elongated or rectangular
    // hole.
    HRESULT CheckNonCylindericalHoleTTRS(bool wantGroups, std::vector<KOVRawCollint>& groups,
                                         KOVRawCollint& indices, int& count, bool oneRGEPerSupport);
    // For callers that want the count alone.
    HRESULT CheckNonCylindericalHoleTTRS(int& count, bool oneRGEPerSupport);

    // These look at relative positions only, and take the planes two by two in component order.
    bool CheckPossibilityOfElongatedPinHole() const;
    bool CheckPossibilityOfRectangularPinHole() const;

private:
    static constexpr std::size_t kMaxGroups = 4;
    static constexpr double kTolerance = 0.001;

    // RGEs on one plane or one cylinder, by their positions in the RGE list; the geometry is that of the
    // first.
    struct PlaneGroup {
        KOVRawCollint members;
        KOVMathPlane plane;
    };
    struct CylinderGroup {
        KOVRawCollint members;
        KOVMathAxis axis;
        double radius = 0;
    };

    // Derivations

    HRESULT CreateHoleTTRS(KOVMmrTTRSSurfaceCanonicity kind, KOVITTRS_var* hole);
    HRESULT CreateOtherNotCylHoleTTRS(KOVITTRS_var* hole);
    HRESULT CreatePatternOfNonCylHolesTTRS(KOVITTRS_var* pattern);
    HRESULT CreateVSlotPatternTTRSFromHole(const KOVITTRS_var& slotPattern, KOVITTRS_var* vSlotPattern);
    HRESULT CreateNxUFTTRS(KOVITTRS_var* groups);
    HRESULT CreateRecomposedCylPatternAfterStepImport(KOVITTRS_var* pattern);
    HRESULT TryToIdentifyPatternOfCylindersAfterStepImport(const KOVListValKOVBaseUnknown_var& halves,
                                                           const KOVListValKOVBaseUnknown_var& complete,
                                                           KOVITTRS_var* pattern);

    HRESULT AddCandidatesOfNode(KOVITTRS_var* range, bool withGender, const KOVTTRSTrial& trial);
    KOVListValKOVBaseUnknown_var CreateMembersOfHole();
    std::vector<KOVRawCollint> FindRingsOfFaces() const;
    KOVListValKOVBaseUnknown_var CreateLikeHoles(const std::vector<KOVITTRS_var>& rings) const;
    KOVListValKOVBaseUnknown_var OrderIntoVees(KOVMmrTTRSSurfaceCanonicity canonicity);
    KOVITTRS_var CreateNodeOfPairs(const KOVListValKOVBaseUnknown_var& sides) const;

    // `proper` is cleared when the faces of one member of a hole stick out beyond the other member.
    // S_FALSE when that cannot be measured.
    static HRESULT CheckHoleProperTopology(const KOVListValKOVBaseUnknown_var& members, bool& proper);

    // What the derivations share

    HRESULT GetTTRSFactoryFromTTRS();
    // Both give S_FALSE when the list exists already.
    HRESULT CreateSupportTTRSList();
    HRESULT CreateRGEList();
    // Appends the supports under a node.
    HRESULT CreateSupportTTRSList(const KOVITTRS_var& ttrs);

    // Sorts the RGEs into groups, as far as the first one that fits none.
    HRESULT ClassRGEs();
    bool AddToGroup(int position);
    // Reorders the plane groups so that 0 faces 1 and 2 faces 3; false when they do not pair up.
    bool SortParallelPlanes();
    static bool IsCoaxial(const KOVMathAxis& a, const KOVMathAxis& b);

    // Measures of a hole of a given kind, from its RGEs or its supports in order; 0 when there is none.
    static double GetCylinderRadius(const KOVListValKOVBaseUnknown_var& rges,
                                    KOVMmrTTRSSurfaceCanonicity kind);
    static double GetParallelPlaneDistance(const KOVListValKOVBaseUnknown_var& supports,
                                           KOVMmrTTRSSurfaceCanonicity kind, bool first);

    // The TTRS of some components, found or new; null when they make none, or one of them is null.
    KOVITTRS_var TTRSOf(KOVListValKOVBaseUnknown_var components) const;
    // The entries at some positions of a list.
    static KOVListValKOVBaseUnknown_var Pick(const KOVListValKOVBaseUnknown_var& list,
                                             const KOVRawCollint& positions);

    // The cells in the product that the geometry comes from, else those of the RGE's own topology.
    static HRESULT GetCellsAndBodies(const KOVIRGE_var& rge, KOVListValKOVBaseUnknown_var& cells,
                                     KOVListValKOVBaseUnknown_var& bodies);
    static HRESULT GetCellsAndBodiesFromImport(const KOVIRGE_var& rge, KOVListValKOVBaseUnknown_var& cells,
                                               KOVListValKOVBaseUnknown_var& bodies);
    static HRESULT GetCellFromRGE(const KOVIRGE_var& rge, KOVCell_var& cell);
    // Alerts when the RGEs are seen through different placements.
    HRESULT VerifyCtxtProvenanceAndAlertWhenMultipleTranformation(bool& alert) const;
    HRESULT FindHoles(std::vector<KOVRawCollint>& holes) const;

    KOVITTRSFactory_var _factory; // an extension of the set
    KOVITTRS_var _ttrs;
    KOVBaseUnknown_var _context; // the annotation view's representation reference, or else the part
    KOVMmrTTRSNature _nature = KOVMmrSupportTTRS;
    std::optional<KOVListValKOVBaseUnknown_var> _supports;
    std::optional<KOVListValKOVBaseUnknown_var> _rges;
    std::vector<PlaneGroup> _planeGroups;
    std::vector<CylinderGroup> _cylinderGroups;
    bool _classified = false;
    bool _allClassified = false;
};
