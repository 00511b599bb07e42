// The drafting side of annotations: connectors on technological results, and the positions and
// orientations that follow a TTRS.
#pragma once

#include "KOVHandle.h"

KOV_DECLARE_HANDLE(KOVIDrwConnector);
KOV_DECLARE_HANDLE(KOVIDrwConnectorFeatureAccess);
KOV_DECLARE_HANDLE(KOVIDrwConnectorAggregation);
KOV_DECLARE_HANDLE(KOVIDrwConnectorTechResFactory);
KOV_DECLARE_HANDLE(KOVIDrwAssociativePosition);
KOV_DECLARE_HANDLE(KOVIDrwAssociativeOrientation);

enum KOVDrwConnectorType : int { KOVDrwHoleConnector = 4, KOVDrwThreadConnector = 5 };

class KOVIDrwConnector : public virtual KOVBaseUnknown {
public:
    virtual KOVDrwConnectorType GetConnectorType() = 0;
};

class KOVIDrwConnectorFeatureAccess : public virtual KOVBaseUnknown {
public:
    // The feature behind the connector, or null.
    virtual KOVBaseUnknown_var GetFeature() = 0;
};

// A feature that can own drafting connectors.
class KOVIDrwConnectorAggregation : public virtual KOVBaseUnknown {
public:
    virtual HRESULT AggregateConnector(const KOVBaseUnknown_var& connector) = 0;
};

// Answered by the feature that is to own the connector.
class KOVIDrwConnectorTechResFactory : public virtual KOVBaseUnknown {
public:
    // A new connector that stands for a technological result, or null.
    virtual KOVBaseUnknown_var CreateConnector(const KOVBaseUnknown_var& technologicalResult) = 0;
};

// Both follow the feature held in their attribute "PositionnalReference".
class KOVIDrwAssociativePosition : public virtual KOVBaseUnknown {};
class KOVIDrwAssociativeOrientation : public virtual KOVBaseUnknown {};

// A new connector without father, in the container of a technological result; null for anything else.
KOVBaseUnknown_var KOVCreateDrwConnector(const KOVBaseUnknown_var& technologicalResult);
