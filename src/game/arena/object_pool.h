#pragma once
// Recycles the arena's bullets, balls and coins. One sub-pool per template key; a given-back
// object is switched off and handed out again before a new copy is made. The pool talks to
// pooled objects only by named messages, and forgets everything at every scene load.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/game_object.h"

class SubPool {
  public:
    explicit SubPool(eng::GameObject* go) : template_(go) {}

    eng::GameObject* Spawn(eng::Vec3 pos, int rotateState);
    void Unspawn(eng::GameObject* go);
    /// Makes switched-off copies until the list holds count objects, so that play can reach
    /// that many without making one. No message is sent.
    void Prewarm(size_t count);
    bool Contains(const eng::GameObject* go) const;
    void DestroyAll() {
        poolList.clear();
        index_.clear();
    }
    size_t size() const { return poolList.size(); }

  private:
    eng::GameObject* template_;
    /// Every copy made so far, in the order made; only grows while the scene lives.
    std::vector<eng::ObjectHandle> poolList;
    /// Where each object stands in poolList, so that giving back needs no walk.
    std::unordered_map<const eng::GameObject*, size_t> index_;
};

class ObjectPool {
  public:
    static ObjectPool& Instance();

    /// An object of the template at ResourcesDic + name, placed at pos, rotate state 0.
    eng::GameObject* Spawn(const std::string& name, eng::Vec3 pos);
    /// An object of the template go, placed at pos, with the rotate state.
    eng::GameObject* Spawn(eng::GameObject* go, eng::Vec3 pos, int rotateState);
    /// Gives an object back; one that no sub-pool knows is ignored.
    void UnSpawn(eng::GameObject* go);
    /// Readies count copies of the template at ResourcesDic + name, or of the template go.
    void Prewarm(const std::string& name, size_t count);
    void Prewarm(eng::GameObject* go, size_t count);

    /// Folder of the templates requested by name.
    std::string ResourcesDic = "Templates/";
    size_t poolCount() const { return m_pools.size(); }

  private:
    ObjectPool();
    SubPool& Register(const std::string& name);
    SubPool& Register(eng::GameObject* go);
    SubPool* Find(const std::string& key);
    /// The sub-pool of a key, registered on first use.
    SubPool& PoolFor(const std::string& name);
    SubPool& PoolFor(eng::GameObject* go);
    void DestroyAll();
    void OnSceneLoaded(const std::string& scene);

    // In registration order: giving back walks them in this order.
    std::vector<std::pair<std::string, std::unique_ptr<SubPool>>> m_pools;
    // The sub-pool that took the last object back, asked first (bullets come back most).
    size_t lastGivenBack_ = 0;
};
