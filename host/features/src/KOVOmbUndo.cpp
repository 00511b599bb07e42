/*
 * Keeps a document's undo history as one list split at done: the mementos before it can be undone,
 * those from it on redone. Each operation looks the history up through the container and fails
 * when there is none.
 */
#include "KOVOmbUndo.h"

#include "KOVDocument.h"

KOVOmbSessionRecorder::KOVOmbSessionRecorder(const KOVIContainer_var& container) : _container(container) {}

KOVOmbUndoHistory* KOVOmbSessionRecorder::History() const
{
    const KOVDocument_var document = _container ? _container->GetDocument() : nullptr;
    return document ? &document->GetUndoHistory() : nullptr;
}

HRESULT KOVOmbSessionRecorder::RecordMemento(KOVOmbUndoRedoMementoFactory& factory)
{
    KOVOmbUndoHistory* history = History();
    std::unique_ptr<KOVOmbUndoRedoMemento> memento;
    if (!history || FAILED(factory.CreateMemento(memento)) || !memento)
        return E_FAIL;

    // A new step discards what could be redone: with three mementos and done at 1, one is left,
    // the new one follows it and done becomes 2.
    history->mementos.resize(history->done);
    history->mementos.push_back(std::move(memento));
    ++history->done;
    return S_OK;
}

HRESULT KOVOmbSessionRecorder::Undo()
{
    KOVOmbUndoHistory* history = History();
    if (!history)
        return E_FAIL;
    if (history->done == 0)
        return S_FALSE;

    // A failed step leaves done where it was, so the next Undo meets the same memento.
    const HRESULT result = history->mementos[history->done - 1]->UndoStep();
    if (SUCCEEDED(result))
        --history->done;
    return result;
}

HRESULT KOVOmbSessionRecorder::Redo()
{
    KOVOmbUndoHistory* history = History();
    if (!history)
        return E_FAIL;
    if (history->done == history->mementos.size())
        return S_FALSE;

    const HRESULT result = history->mementos[history->done]->RedoStep();
    if (SUCCEEDED(result))
        ++history->done;
    return result;
}
