// The fixture of the tolerancing tests: RGEs and TTRSs of picked geometry, made as a user's selection makes
// them, and the values that a TTRS stores. Whatever cannot be made or read throws, and so fails the test.
//
//     Part part = Block(100, 60, 20);
//     KOVITTRS_var tab = Node({Support(part.FaceAt({50, 30, 20})), Support(part.FaceAt({50, 30, 0}))});
//     EXPECT_EQ(StoredClass(tab), KOVMmrPlanarTTRSClass);
#pragma once

#include "KOVIRGE.h"
#include "KOVIRGEFactory.h"
#include "KOVITTRS.h"
#include "KOVITTRSFactory.h"
#include "KOVMathRGE.h"
#include "Shapes.h"

#include <string_view>

KOV_DECLARE_HANDLE(KOVITTRSSet);

using Picks = std::vector<KOVBaseUnknown_var>;

// The set of a part, created on first use, and its factories.
KOVITTRSSet_var SetOf(const Part& part);
KOVIRGEFactory_var RGEFactoryOf(const Part& part);
KOVITTRSFactory_var TTRSFactoryOf(const Part& part);

// What the set holds, oldest first.
std::vector<KOVIRGE_var> RGEsIn(const Part& part);
std::vector<KOVITTRS_var> TTRSsIn(const Part& part);

// A pick is a B-rep access, a feature or a path. Support({a, b}) is one support over two RGEs.
KOVITTRS_var Support(const KOVBaseUnknown_var& pick);
KOVITTRS_var Support(const Picks& picks);
// The RGE of the pick's support, which is made too.
KOVIRGE_var RGEOf(const KOVBaseUnknown_var& pick);
// Each component is a TTRS, or a pick that stands for its support.
KOVITTRS_var Node(const Picks& components);

// The same for the faces at points of a part.
KOVITTRS_var SupportAt(const Part& part, const KOVMathPoint& point);
KOVITTRS_var SupportOfFaces(const Part& part, const std::vector<KOVMathPoint>& points);
KOVITTRS_var NodeOfFaces(const Part& part, const std::vector<KOVMathPoint>& points);

// A cell of an integer attribute of any feature: Stored(ttrs, "SurfCan"), Stored(rge, "Type").
int Stored(const KOVBaseUnknown_var& feature, std::string_view attribute, int cell = kCurrentValue);
KOVMmrTTRSClass StoredClass(const KOVBaseUnknown_var& feature);

// The reference elements of an RGE or a TTRS.
std::unique_ptr<KOVMathRGE> ElementsOf(const KOVBaseUnknown_var& rgeOrTTRS);

// The cells that an RGE designates now.
std::vector<KOVCell_var> DesignatedCells(const KOVIRGE_var& rge);

// Makes one TTRS represent another as a document of an older level may hold it, also where that closes a
// ring, which SetRepresentedTTRS refuses.
void StoreRepresentedTTRS(const KOVITTRS_var& ttrs, const KOVITTRS_var& represented);
