// Threads: how they are put in a hole or on a face, and what threads, threaded holes and their technological
// results tell about them. A thread changes no geometry. Lengths are millimetres.
//
//     KOVIPrtThreadDefinition_var(hole)->SetThread(KOVPrtThread{{"M", 10, /*depth*/ 15, /*pitch*/ 1.5}});
#pragma once

#include "KOVHandle.h"
#include "KOVMathLine.h"
#include "KOVUnicodeString.h"

KOV_DECLARE_HANDLE(KOVIBRepAccess);
KOV_DECLARE_HANDLE(KOVISpecObject);

// The thread of a hole is a tap; that of a pin a thread proper.
enum KOVThreadNature : int { KOVThreadTap = 0, KOVThreadExternal = 1 };

struct KOVThreadSize {
    KOVUnicodeString designationType; // the standard's prefix, such as "M"
    double diameter = 0;
    double depth = 0;
    double pitch = 0;
};

struct KOVPrtThread {
    KOVThreadSize size;
    bool leftHanded = false;
};

// Answered by every thread, and by every hole, where the depth counts from the entry.
KOV_DECLARE_HANDLE(KOVIPrtThreadDefinition);
class KOVIPrtThreadDefinition : public virtual KOVBaseUnknown {
public:
    virtual std::optional<KOVPrtThread> GetThread() const = 0;
    // Only a hole can do without. A thread that makes no sense raises an error and changes nothing.
    virtual void SetThread(const std::optional<KOVPrtThread>& thread) = 0;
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

// Answered by the technological result of a thread, and by that of a hole while it is threaded.
KOV_DECLARE_HANDLE(KOVIPrtTechResThread);
class KOVIPrtTechResThread : public virtual KOVBaseUnknown {
public:
    virtual HRESULT GetThread(KOVThreadSize& size, bool& leftHanded, KOVThreadNature& nature) = 0;
    // In the finished solid, from the start of the thread to its end at parameter 1.
    virtual std::optional<KOVMathLine> GetAxis() = 0;
};

// Threads a cylindrical face of a body, to a depth counted from the limit face. Errors are those of
// the other features of a solid.
KOVISpecObject_var KOVAddThread(const KOVISpecObject_var& body, const KOVIBRepAccess_var& face,
                                const KOVIBRepAccess_var& limit, const KOVPrtThread& thread);

// The thread or the threaded hole behind a threaded face, a technological result or the feature itself; null
// for anything else.
KOVISpecObject_var KOVGetThreadOf(const KOVBaseUnknown_var& element);
