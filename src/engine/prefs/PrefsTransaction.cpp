/*
 * Brackets a store transaction with an object's lifetime; Commit, Rollback and the destructor
 * share one flag, so only the first ends it.
 */
#include "engine/prefs/PrefsTransaction.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsCommitHook.h"

namespace engine {

PrefsTransaction::PrefsTransaction(Prefs& store) : store(store), open(true) { store.BeginTransaction(); }

PrefsTransaction::~PrefsTransaction() {
    if (!open) return;
    Debug::LogWarning("Preferences: a transaction ended without Commit(); its writes were dropped.");
    Rollback();
}

bool PrefsTransaction::Commit() {
    if (!open) return false;
    // Cleared before the outcome is known: after a failed commit the destructor must not roll back
    // again.
    open = false;
    const bool landed = store.CommitTransaction();
    // Depth is read after the commit, when an enclosing transaction still keeps it above zero.
    if (landed && store.transactionDepth == 0) PrefsCommitHook::Run(store);
    return landed;
}

void PrefsTransaction::Rollback() {
    if (!open) return;
    open = false;
    store.RollbackTransaction();
}

}  // namespace engine
