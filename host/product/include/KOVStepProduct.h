// Products read from a STEP file: one reference for each part or assembly that the file defines, named as the
// file names it, and one instance for each use, placed as the file places it. A part is a document that holds
// the part's own shapes as an imported solid.
//
//     KOVProductReference_var root = KOVReadStepProduct("support.step");
//     std::vector<KOVIBRepAccess_var> faces = KOVGetStepFaces(root->GetChildren().front()->GetReference());
#pragma once

#include "KOVIBRepAccess.h"
#include "KOVProduct.h"

#include <filesystem>

// A file of one part gives a product of that part alone, named after the file. The instances in a product are
// named after the products that they use, counted from 1 for each name: "Main.1". Raises an error that says
// what is wrong with the file, and then nothing is made.
KOVProductReference_var KOVReadStepProduct(const std::filesystem::path& file);

// The faces of a part so read, in the kernel's order; empty for an assembly or a part that is not loaded.
std::vector<KOVIBRepAccess_var> KOVGetStepFaces(const KOVProductReference_var& part);
