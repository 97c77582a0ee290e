#pragma once

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace corvane {

// Owns the controllers of one main window and whatever they registered elsewhere. Each thing holds
// references only to things added before it, so they go in the reverse order of their adding.
class ControllerSet
{
public:
    ControllerSet() = default;
    ControllerSet(const ControllerSet&) = delete;
    ControllerSet& operator=(const ControllerSet&) = delete;
    ~ControllerSet() { clear(); }

    template <class T, class... Args>
    T& add(Args&&... args)
    {
        auto owned = std::make_shared<T>(std::forward<Args>(args)...);
        T& added = *owned;
        m_owned.push_back({keyOf<T>(), std::move(owned)});
        return added;
    }

    // The one added of type T; none when no T was added. T may be an incomplete type here.
    template <class T>
    T* find() const
    {
        for (const Owned& owned : m_owned) {
            if (owned.key == keyOf<T>()) {
                return static_cast<T*>(owned.object.get());
            }
        }
        return nullptr;
    }

    // The one added of type T, where the wiring knows it is there: its absence is a wiring fault.
    template <class T>
    T& get() const
    {
        T* const found = find<T>();
        if (found == nullptr) {
            std::abort();
        }
        return *found;
    }

    void clear()
    {
        while (!m_owned.empty()) {
            m_owned.pop_back();
        }
    }

private:
    // One address per type, without the type's definition.
    template <class T>
    static const void* keyOf()
    {
        static const char key = 0;
        return &key;
    }

    struct Owned
    {
        const void* key;
        std::shared_ptr<void> object;
    };

    std::vector<Owned> m_owned;
};

} // namespace corvane
