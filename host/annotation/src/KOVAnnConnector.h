// The feature that stands, in an annotation view, for geometry of another document. It stores a descriptor,
// and goes out of date when the geometry is edited or one of the instances on the way to it is moved.
#pragma once

#include "KOVAnnotationInterfaces.h"
#include "KOVFeature.h"
#include "KOVIModelEvents.h"

KOV_DECLARE_HANDLE(KOVRepReference);

// On a whole feature or on an occurrence.
class KOVAnnConnector : public KOVFeature,
                        public KOVIBuild,
                        public KOVIBuildPath,
                        public KOVIPathAccess,
                        public KOVIAnnAnnotable,
                        public KOVIAnnLink,
                        public KOVIAnnBaseConnectorModel,
                        public KOVIAnnConnectorInternal {
public:
    // Null when the container is none, or the descriptor designates nothing that can be stored.
    static KOVFeature_var For(const PLMIOmbVirtualObjectDescriptor_var& descriptor,
                              const KOVIContainer_var& container);

    HRESULT Build() override;
    HRESULT ExtractPathElement(const KOVPathElement_var& context, KOVPathElement_var& path) override;
    KOVPathElement_var GetPaths() override { return BuildPathOf(this); }
    HRESULT GetAnnotable(KOVIAnnAnnotable_var& annotable) override;
    KOVAnnConnectorMode GetMode() override
    {
        return IsHidden() ? KOVAnnConnectorVisualisation : KOVAnnConnectorResolved;
    }
    PLMIOmbVirtualObjectDescriptor_var GetDescriptor() override;
    std::vector<KOVIAdpPLMIdentificator_var> GetPLMIdentificators() override;
    KOVBaseUnknown_var GetUnderlyingObject() override;

protected:
    // The document of the geometry is closed, or its representation is not in the edit mode.
    bool IsHidden() const;

private:
    void AfterOpen() override;

    const PLMIOmbVirtualObjectDescriptor_var& Stored() const;
    KOVRepReference_var Representation() const;
    std::vector<double> Position() const;
    void Listen();
    void CatchUp();

    mutable PLMIOmbVirtualObjectDescriptor_var _stored; // read from its text on first use
    mutable std::optional<KOVUnicodeString> _holder;    // the last identifier in it
    std::vector<KOVWeak<KOVNotificationDispatcher>> _heard;
};
