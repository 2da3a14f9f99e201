/*
 * Hands out copies of templates and takes them back, with one sub-pool per key. A spawn finds the
 * key's sub-pool, registering it on first use, then reuses a switched-off copy or makes one,
 * messages it and places it. Giving back looks for the sub-pool that knows the object, which
 * switches it off and messages it. In a sub-pool, poolList and index_ must grow together and be
 * cleared together, since the index holds positions in the list.
 */
#include "game/arena/object_pool.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/world.h"
#include "game/core/message_names.h"

eng::GameObject* SubPool::Spawn(eng::Vec3 pos, int rotateState) {
    eng::GameObject* go = nullptr;
    for (const auto& handle : poolList) {
        eng::GameObject* candidate = handle.get();
        // Free means switched off itself; one that is only under an inactive parent still counts
        // as in use. Handles of destroyed objects give null and are skipped, not erased, which
        // keeps the positions in index_ right.
        if (candidate && !candidate->activeSelf()) {
            go = candidate;
            // Switching on comes before the messages and the placing, so OnEnable still sees the
            // position of the previous life.
            go->SetActive(true);
            break;
        }
    }
    if (!go) {
        if (!template_) {
            eng::Log::Error("The Object you want to instantiate is null.");
            return nullptr;
        }
        go = eng::World::Get().Instantiate(*template_, pos);
        if (!go) return nullptr;
        // The size before the push is the new object's position, 0 for the first. Assigning also
        // replaces an old entry left at a reused address.
        index_[go] = poolList.size();
        poolList.push_back(go->handle());
    }
    // Broadcasts to whatever the pool holds: only some pooled objects (bullets, balls) answer.
    constexpr auto optional = eng::Receiver::Optional;
    // Any value other than 0, 1 or 2 sends no rotate message, but the spawn message still follows.
    if (rotateState == 2) {
        go->SendMessage(Message::kRotateState2, optional);
    } else if (rotateState == 1) {
        go->SendMessage(Message::kRotateState1, optional);
    } else if (rotateState == 0) {
        go->SendMessage(Message::kRotateState0, optional);
    }
    go->SendMessage(Message::kSpwan, optional);
    // Placed after the spawn message: receivers must not rely on the position.
    go->transform().SetPosition(pos);
    return go;
}

void SubPool::Prewarm(size_t count) {
    // Copies already handed out count too: with 3 in the list and a count of 5, two are made.
    if (!template_ || poolList.size() >= count) return;
    // Read once for all the copies (a loaded template keeps its plan for later pools too).
    const eng::CopyPlan* plan = eng::Templates::PlanOf(*template_);
    // Declared outside the loop because plan may point into it for as long as copies are made.
    std::optional<eng::CopyPlan> own;
    if (!plan) plan = &own.emplace(*template_);
    while (poolList.size() < count) {
        eng::GameObject* go = eng::World::Get().Instantiate(*plan, eng::Vec3{0, 0, 0});
        if (!go) return;
        // Switched off so that Spawn finds it free.
        go->SetActive(false);
        index_[go] = poolList.size();
        poolList.push_back(go->handle());
    }
}

bool SubPool::Contains(const eng::GameObject* go) const {
    auto it = index_.find(go);
    // The handle tells a live object from a new one at a reused address.
    return it != index_.end() && poolList[it->second].get() == go;
}

void SubPool::Unspawn(eng::GameObject* go) {
    if (!Contains(go)) return;
    // The object goes off first, so its OnDisable clean-up comes before the message.
    go->SetActive(false);
    go->SendMessage(Message::kUnSpawn, eng::Receiver::Optional);
}

ObjectPool& ObjectPool::Instance() {
    ORB_RESET_BY("World: the pooled objects go with the world; the pool forgets them");
    static ObjectPool* pool = new ObjectPool();
    return *pool;
}

ObjectPool::ObjectPool() {
    // The callback keeps this, which holds because the single pool is never deleted.
    eng::World::Get().OnSceneLoaded([this](const std::string& scene) { OnSceneLoaded(scene); });
}

SubPool* ObjectPool::Find(const std::string& key) {
    for (auto& [name, pool] : m_pools) {
        if (name == key) return pool.get();
    }
    return nullptr;
}

SubPool& ObjectPool::Register(const std::string& name) {
    std::string folder = ResourcesDic;
    bool blank =
        std::all_of(folder.begin(), folder.end(), [](unsigned char c) { return std::isspace(c); });
    // A folder of nothing but spaces is dropped: "Templates/" with "Coin" loads "Templates/Coin",
    // a blank one just "Coin".
    std::string path = blank ? name : ResourcesDic + name;
    eng::GameObject* templ = eng::Templates::Load(path);
    // The key is the name without the folder. A failed load is registered as well, so each Spawn
    // from it logs the error and returns null until the next scene load.
    m_pools.emplace_back(name, std::make_unique<SubPool>(templ));
    return *m_pools.back().second;
}

SubPool& ObjectPool::Register(eng::GameObject* go) {
    m_pools.emplace_back(go ? go->name() : std::string(), std::make_unique<SubPool>(go));
    return *m_pools.back().second;
}

SubPool& ObjectPool::PoolFor(const std::string& name) {
    SubPool* pool = Find(name);
    return pool ? *pool : Register(name);
}

SubPool& ObjectPool::PoolFor(eng::GameObject* go) {
    // Templates are told apart by name alone: a second one with the same name gets the sub-pool of
    // the first.
    SubPool* pool = Find(go ? go->name() : std::string());
    return pool ? *pool : Register(go);
}

eng::GameObject* ObjectPool::Spawn(const std::string& name, eng::Vec3 pos) {
    return PoolFor(name).Spawn(pos, 0);
}

eng::GameObject* ObjectPool::Spawn(eng::GameObject* go, eng::Vec3 pos, int rotateState) {
    return PoolFor(go).Spawn(pos, rotateState);
}

void ObjectPool::Prewarm(const std::string& name, size_t count) {
    PoolFor(name).Prewarm(count);
}

void ObjectPool::Prewarm(eng::GameObject* go, size_t count) {
    PoolFor(go).Prewarm(count);
}

void ObjectPool::UnSpawn(eng::GameObject* go) {
    if (!go) return;
    // An object belongs to one sub-pool at most, so asking the last one first finds the same.
    if (lastGivenBack_ < m_pools.size() && m_pools[lastGivenBack_].second->Contains(go)) {
        m_pools[lastGivenBack_].second->Unspawn(go);
        return;
    }
    for (size_t i = 0; i < m_pools.size(); ++i) {
        if (m_pools[i].second->Contains(go)) {
            // Remembered because the next object given back often has the same owner, which spares
            // this walk.
            lastGivenBack_ = i;
            m_pools[i].second->Unspawn(go);
            return;
        }
    }
}

void ObjectPool::DestroyAll() {
    // Only the records go; the objects are left to the world, and one that outlives this is
    // ignored by UnSpawn.
    for (auto& [name, pool] : m_pools) pool->DestroyAll();
    // lastGivenBack_ may now be out of date, which UnSpawn allows for by checking the range and
    // asking Contains first.
    m_pools.clear();
}

void ObjectPool::OnSceneLoaded(const std::string&) {
    DestroyAll();
}
