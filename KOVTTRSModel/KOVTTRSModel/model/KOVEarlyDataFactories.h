// The early-data blocks that the library knows. Each Create gives the host's block of the name that follows
// "KOVEarlyData".
#pragma once

#include "KOVTTRSModelExport.h"

// Declaring the name is enough here, because the factories only hand out pointers; code that reads
// a block needs the full type.
class KOVEarlyData;

// The struct holds no data and needs no instance, as Create is static. The block comes back as
// const, so callers can read it but not change it through this pointer. A further block needs a
// struct here and a Create that passes its KOVBlock constant.
struct KOVTTRSMODEL_API KOVEarlyDataZENTAReleaseBloc {
    static const KOVEarlyData* Create();
};

struct KOVTTRSMODEL_API KOVEarlyDataMCXProxy {
    static const KOVEarlyData* Create();
};

struct KOVTTRSMODEL_API KOVEarlyDataMajorVersionData {
    static const KOVEarlyData* Create();
};

struct KOVTTRSMODEL_API KOVEarlyDataRGEApplAttr {
    static const KOVEarlyData* Create();
};

struct KOVTTRSMODEL_API KOVEarlyDataRGEBlocMath {
    static const KOVEarlyData* Create();
};

// The legacy RGE keeps its list of aggregated geometry in the block of this name.
struct KOVTTRSMODEL_API KOVEarlyDataRGEComponent {
    static const KOVEarlyData* Create();
};

struct KOVTTRSMODEL_API KOVEarlyDataRGEExtLinkData {
    static const KOVEarlyData* Create();
};

struct KOVTTRSMODEL_API KOVEarlyDataRGENUVCurve {
    static const KOVEarlyData* Create();
};

struct KOVTTRSMODEL_API KOVEarlyDataRGEGeom {
    static const KOVEarlyData* Create();
};

struct KOVTTRSMODEL_API KOVEarlyDataRGEInteger {
    static const KOVEarlyData* Create();
};

// The legacy RGE keeps its list of referenced geometry in the block of this name.
struct KOVTTRSMODEL_API KOVEarlyDataRGESpecObject {
    static const KOVEarlyData* Create();
};

struct KOVTTRSMODEL_API KOVEarlyDataTTRSGeomRMQId {
    static const KOVEarlyData* Create();
};

struct KOVTTRSMODEL_API KOVEarlyDataTTRSGeomRMQIdPart {
    static const KOVEarlyData* Create();
};

struct KOVTTRSMODEL_API KOVEarlyDataTTRSLocalAxis {
    static const KOVEarlyData* Create();
};

struct KOVTTRSMODEL_API KOVEarlyDataTTRSMI {
    static const KOVEarlyData* Create();
};

struct KOVTTRSMODEL_API KOVEarlyDataTTRSRespec {
    static const KOVEarlyData* Create();
};
