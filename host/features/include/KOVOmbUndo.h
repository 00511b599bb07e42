// The undo history of a document: changes that know how to take themselves back and to play again.
#pragma once

#include "KOVIContainer.h"

#include <memory>

class KOVOmbUndoRedoMemento {
public:
    virtual ~KOVOmbUndoRedoMemento() = default;

    virtual HRESULT RedoStep() = 0;
    virtual HRESULT UndoStep() = 0;
};

class KOVOmbUndoRedoMementoFactory {
public:
    virtual ~KOVOmbUndoRedoMementoFactory() = default;

    virtual const char* GetName() const = 0;
    virtual HRESULT CreateMemento(std::unique_ptr<KOVOmbUndoRedoMemento>& memento) = 0;
};

// The mementos of a document, oldest first; those from `done` on have been undone.
struct KOVOmbUndoHistory {
    std::vector<std::unique_ptr<KOVOmbUndoRedoMemento>> mementos;
    std::size_t done = 0;
};

// Works on the history of a container's document. Every operation gives E_FAIL when there is no document.
class KOVOmbSessionRecorder {
public:
    explicit KOVOmbSessionRecorder(const KOVIContainer_var& container);

    // Records a change that was just made; what had been undone can no longer be redone.
    HRESULT RecordMemento(KOVOmbUndoRedoMementoFactory& factory);
    // S_FALSE when there is nothing to undo or to redo.
    HRESULT Undo();
    HRESULT Redo();

private:
    KOVOmbUndoHistory* History() const;

    KOVILinkableObject_var _container;
};
