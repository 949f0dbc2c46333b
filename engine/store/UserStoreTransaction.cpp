// Transactions over the in-memory copy: an undo record per change, a mark per open level.
#include <string>

#include "engine/base/Log.h"
#include "engine/store/UserStore.h"

namespace eng {

UserStore::Transaction::Transaction(UserStore& store) : _store(&store) {
    store._undoMarks.push_back(store._undo.size());
}

UserStore::Transaction::~Transaction() {
    rollback();
}

bool UserStore::Transaction::commit() {
    if (!ENG_CHECK(_store, "Transaction committed twice")) return false;
    UserStore& store = *_store;
    _store = nullptr;
    store._undoMarks.pop_back();
    if (store.inTransaction()) return true;  // the outer transaction may still undo it all
    store._undo.clear();
    return store.flush();
}

void UserStore::Transaction::rollback() {
    if (!_store) return;
    UserStore& store = *_store;
    _store = nullptr;
    size_t mark = store._undoMarks.back();
    store._undoMarks.pop_back();
    store.rollbackTo(mark);
}

void UserStore::recordUndo(std::string_view key) {
    if (!inTransaction()) return;
    auto it = _values.find(key);
    std::optional<Value> old;
    if (it != _values.end()) old = it->second;
    _undo.push_back({std::string(key), std::move(old), _dirty.count(std::string(key)) > 0});
}

void UserStore::rollbackTo(size_t mark) {
    while (_undo.size() > mark) {
        Undo& u = _undo.back();
        if (u.old)
            _values.insert_or_assign(u.key, std::move(*u.old));
        else
            _values.erase(u.key);
        if (!u.wasDirty) _dirty.erase(u.key);
        _undo.pop_back();
    }
}

}  // namespace eng
