/*
 * Hands out the host's early-data blocks, one small factory for each block. The factories share no
 * state and may be called in any order: each asks the host by name and passes the pointer on as it
 * came, without testing it. The names are constants of KOVBlock, which the attribute table of the
 * legacy RGE emulator uses as well, so both sides follow when the value of a constant changes.
 */
#include "KOVEarlyDataFactories.h"

#include "KOVOsmEarlyEmulator.h"
#include "KOVTTRSNames.h"

// The constant does not repeat the name of the struct, so a search for one does not find the
// other.
const KOVEarlyData* KOVEarlyDataZENTAReleaseBloc::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kRelease);
}

const KOVEarlyData* KOVEarlyDataMCXProxy::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kMCXProxy);
}

const KOVEarlyData* KOVEarlyDataMajorVersionData::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kMajorVersion);
}

const KOVEarlyData* KOVEarlyDataRGEApplAttr::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kApplAttr);
}

const KOVEarlyData* KOVEarlyDataRGEBlocMath::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kMath);
}

const KOVEarlyData* KOVEarlyDataRGEComponent::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kComponent);
}

const KOVEarlyData* KOVEarlyDataRGEExtLinkData::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kExtLink);
}

const KOVEarlyData* KOVEarlyDataRGENUVCurve::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kNUVCurve);
}

const KOVEarlyData* KOVEarlyDataRGEGeom::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kGeom);
}

// The legacy RGE declares its type attribute in this block.
const KOVEarlyData* KOVEarlyDataRGEInteger::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kInteger);
}

const KOVEarlyData* KOVEarlyDataRGESpecObject::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kSpecObject);
}

const KOVEarlyData* KOVEarlyDataTTRSGeomRMQId::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kRMQId);
}

const KOVEarlyData* KOVEarlyDataTTRSGeomRMQIdPart::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kRMQIdPart);
}

const KOVEarlyData* KOVEarlyDataTTRSLocalAxis::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kLocalAxis);
}

const KOVEarlyData* KOVEarlyDataTTRSMI::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kMI);
}

const KOVEarlyData* KOVEarlyDataTTRSRespec::Create()
{
    return KOVOsmCreateEarlateBlockByName(KOVBlock::kRespec);
}
