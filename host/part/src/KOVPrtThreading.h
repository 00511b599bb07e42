// What a hole and a thread feature share: the thread that they carry, and where it lies.
#pragma once

#include "KOVAttribute.h"
#include "KOVNamedBody.h"
#include "KOVThreadInterfaces.h"

KOV_DECLARE_HANDLE(KOVPrtThreading);

class KOVPrtThreading : public KOVIPrtThreadDefinition, public KOVIPrtThreadStandard {
public:
    // For the startup of the feature.
    static std::vector<KOVAttrDeclaration> Attributes();

    std::optional<KOVPrtThread> GetThread() const override;
    void SetThread(const std::optional<KOVPrtThread>& thread) override;
    KOVThreadSize GetThreadSize() override { return GetThread().value_or(KOVPrtThread{}).size; }

    // Null once the face is gone.
    virtual const KOVNamedBody::Entry* FindThreadedFace(const KOVNamedBody& solid) const = 0;

    // Both as the thread lies in the finished solid.
    std::optional<KOVMathLine> FindAxis() const;
    std::optional<KOVThreadNature> FindNature() const;

protected:
    // Called at each replay, with a point of the solid so far.
    void StartThreadNear(const KOVMathPoint& point, const KOVNamedBody& solid);

private:
    const KOVNamedBody* FinishedSolid() const;

    KOVMathPoint _start; // as drawn, so that later moves take it along
};
