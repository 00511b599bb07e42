// The tests on which the feature-of-size rules decide. Each asks whether enough of a TTRS's material is
// opposed; a measure that the TTRS does not carry counts as 0, and so fails.
#pragma once

#include "KOVITTRS.h"
#include "KOVITTRSRespecQuantDataManager.h"

using KOVTTRSRedefinedFOSTest = bool (*)(KOVITTRSRespecQuantDataManager& data);

// Surfaces that close on themselves must do so over more than half of their area, or of a turn.
bool CheckAreasPairForFOS(KOVITTRSRespecQuantDataManager& data);
bool CheckAngleForFOS(KOVITTRSRespecQuantDataManager& data);
bool CheckAngles3ForFOS(KOVITTRSRespecQuantDataManager& data);
bool CheckTwoAngles3ForFOS(KOVITTRSRespecQuantDataManager& data);
bool CheckAnglesBAnd5to6ForFOS(KOVITTRSRespecQuantDataManager& data);

// Of two sides that face each other, it is enough that a hundredth of either is opposed.
bool CheckAreasForFOS(KOVITTRSRespecQuantDataManager& data);
bool CheckAnglesForFOS(KOVITTRSRespecQuantDataManager& data);
bool CheckLengthsForFOS(KOVITTRSRespecQuantDataManager& data);
bool CheckLengthsBForFOS(KOVITTRSRespecQuantDataManager& data);
bool CheckLengths5to8ForFOS(KOVITTRSRespecQuantDataManager& data);
// The same for both pairs of sides of a rectangle.
bool CheckAreasBAnd5to8ForFOS(KOVITTRSRespecQuantDataManager& data);
// A hundredth of both lengths.
bool CheckLengthsCForFOS(KOVITTRSRespecQuantDataManager& data);

enum class KOVComponentsOfSize { Undecided = 0, Both = 2, NotBoth = 3 };

// These two judge a node of exactly two components by what the components are.
KOVComponentsOfSize CheckComponentsForFOS(const KOVITTRS_var& ttrs);
// Both are features of size, and of one gender.
bool CheckComponentsGenderForFOS(const KOVITTRS_var& ttrs);
