// What threads, threaded holes and their technological results tell about a thread. Lengths are millimetres.
#pragma once

#include "KOVHandle.h"
#include "KOVUnicodeString.h"

// The thread of a hole is a tap; that of a pin a thread proper.
enum KOVThreadNature : int { KOVThreadTap = 0, KOVThreadExternal = 1 };

struct KOVThreadSize {
    KOVUnicodeString designationType; // the standard's prefix, such as "M"
    double diameter = 0;
    double depth = 0;
    double pitch = 0;
};

// Answered by a thread, and by a hole while it is threaded.
KOV_DECLARE_HANDLE(KOVIPrtThreadStandard);
class KOVIPrtThreadStandard : public virtual KOVBaseUnknown {
public:
    virtual KOVThreadSize GetThreadSize() = 0;
};

KOV_DECLARE_HANDLE(KOVIPrtThread);
class KOVIPrtThread : public virtual KOVBaseUnknown {
public:
    virtual HRESULT IsLeftHanded(bool& leftHanded) = 0;
    virtual KOVThreadNature GetNature() = 0;
};

KOV_DECLARE_HANDLE(KOVIPrtThreadedHole);
class KOVIPrtThreadedHole : public virtual KOVBaseUnknown {
public:
    virtual bool HasLeftHandThread() = 0;
    virtual KOVThreadNature GetThreadNature() = 0;
};

KOV_DECLARE_HANDLE(KOVIPrtTechResThread);
class KOVIPrtTechResThread : public virtual KOVBaseUnknown {
public:
    virtual HRESULT GetThread(KOVThreadSize& size, bool& leftHanded, KOVThreadNature& nature) = 0;
};
