#include "game/arena/object_pool.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/world.h"

eng::GameObject* SubPool::Spawn(eng::Vec3 pos, int rotateState) {
    eng::GameObject* go = nullptr;
    for (const auto& handle : poolList) {
        eng::GameObject* candidate = handle.get();
        if (candidate && !candidate->activeSelf()) {
            go = candidate;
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
        index_[go] = poolList.size();
        poolList.push_back(go->handle());
    }
    if (rotateState == 2) {
        go->SendMessage("rotateState2");
    } else if (rotateState == 1) {
        go->SendMessage("rotateState1");
    } else if (rotateState == 0) {
        go->SendMessage("rotateState0");
    }
    go->SendMessage("Spwan");
    // Placed after "Spwan": receivers must not rely on the position.
    go->transform().SetPosition(pos);
    return go;
}

bool SubPool::Contains(const eng::GameObject* go) const {
    auto it = index_.find(go);
    // The handle tells a live object from a new one at a reused address.
    return it != index_.end() && poolList[it->second].get() == go;
}

void SubPool::Unspawn(eng::GameObject* go) {
    if (!Contains(go)) return;
    go->SetActive(false);
    go->SendMessage("UnSpawn");
}

ObjectPool& ObjectPool::Instance() {
    static ObjectPool* pool = new ObjectPool();
    return *pool;
}

ObjectPool::ObjectPool() {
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
    bool blank = std::all_of(folder.begin(), folder.end(), [](unsigned char c) { return std::isspace(c); });
    std::string path = blank ? name : ResourcesDic + name;
    eng::GameObject* templ = eng::Templates::Load(path);
    m_pools.emplace_back(name, std::make_unique<SubPool>(templ));
    return *m_pools.back().second;
}

SubPool& ObjectPool::Register(eng::GameObject* go) {
    m_pools.emplace_back(go ? go->name() : std::string(), std::make_unique<SubPool>(go));
    return *m_pools.back().second;
}

eng::GameObject* ObjectPool::Spawn(const std::string& name, eng::Vec3 pos) {
    SubPool* pool = Find(name);
    if (!pool) pool = &Register(name);
    return pool->Spawn(pos, 0);
}

eng::GameObject* ObjectPool::Spawn(eng::GameObject* go, eng::Vec3 pos, int rotateState) {
    const std::string key = go ? go->name() : std::string();
    SubPool* pool = Find(key);
    if (!pool) pool = &Register(go);
    return pool->Spawn(pos, rotateState);
}

void ObjectPool::UnSpawn(eng::GameObject* go) {
    if (!go) return;
    for (auto& [name, pool] : m_pools) {
        if (pool->Contains(go)) {
            pool->Unspawn(go);
            return;
        }
    }
}

void ObjectPool::DestroyAll() {
    for (auto& [name, pool] : m_pools) pool->DestroyAll();
    m_pools.clear();
}

void ObjectPool::OnSceneLoaded(const std::string&) { DestroyAll(); }
