// A drilled block, twice in an assembly that has an annotation view.
#pragma once

#include "KOVAnnotationInterfaces.h"
#include "KOVIDifTTRSSet.h"
#include "KOVITTRSSet.h"
#include "KOVTTRSQueries.h"
#include "MathMatchers.h"
#include "Views.h"

// The axis and the plane are those of the block as drawn. They meet at (30, 30, 20).
inline const KOVMathLine kHoleAxis{{30, 30, 0}, KOVMathK};
inline const KOVMathPlane kTopPlane{{0, 0, 20}, KOVMathK};

inline KOVIRGE_var RGEUnder(const KOVITTRS_var& support)
{
    return FirstComponentOf<KOVIRGE>(support);
}

inline KOVBaseUnknown_var ConnectorUnder(const KOVITTRS_var& support)
{
    return ReferencedGeometryOf(RGEUnder(support));
}

// Members are built in this order, each from those above it. Both occurrences share one part, so a
// change to the block shows in both.
struct DrilledBlocks {
    KOVIBRepAccess_var Top() const { return block.FaceAt({50, 30, 20}); }
    KOVIBRepAccess_var Bottom() const { return block.FaceAt({50, 30, 0}); }
    // On the wall at half height: the hole's axis is at (30, 30) and its radius is 5, hence y =
    // 35. Hole() uses the same point to find the feature instead of the face.
    KOVIBRepAccess_var Wall() const { return block.FaceAt({30, 35, 10}); }
    KOVISpecObject_var Hole() const { return block.FeatureAt({30, 35, 10}); }

    Part block = Block(100, 60, 20).WithHole(30, 30, 10);
    Assembly root{"R"};
    KOVOccurrence_var first = root.Add(block, "A.1");
    KOVOccurrence_var second = root.Add(block, "A.2", MovedAndTurned());
    View view{root, "Front"};
};
