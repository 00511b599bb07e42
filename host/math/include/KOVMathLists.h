// The platform's lists of maths values, counted from 1.
#pragma once

#include "KOVList.h"
#include "KOVMathAxis.h"
#include "KOVMathPlane.h"

using KOVListValKOVMathPoint = KOVList<KOVMathPoint>;
using KOVListValKOVMathPlane = KOVList<KOVMathPlane>;
using KOVListValKOVMathAxis = KOVList<KOVMathAxis>;
