#pragma once
// Owns the long-lived services of the main program (macros, texts, the image
// operations, image files, history, thumbnail cache, My Photos), created in a
// fixed order and freed in the same order. Services live in higher libraries,
// so the program registers a factory that adds them in that order; without one
// the facade holds only CLLang.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

class CLFacade {
public:
    using Populate = std::function<void(CLFacade&)>;
    // The factory used by every facade created afterwards.
    static void SetPopulate(Populate populate);

    CLFacade();
    ~CLFacade();
    CLFacade(const CLFacade&) = delete;
    CLFacade& operator=(const CLFacade&) = delete;

    template <class T>
    T& Add(std::unique_ptr<T> service)
    {
        T* raw = service.get();
        m_services.push_back({std::type_index(typeid(T)), std::shared_ptr<void>(service.release(), [](void* p) { delete static_cast<T*>(p); })});
        return *raw;
    }
    // The service of type T, or nullptr when none was added.
    template <class T>
    T* Find() const
    {
        for (const auto& s : m_services)
            if (s.type == std::type_index(typeid(T)))
                return static_cast<T*>(s.object.get());
        return nullptr;
    }
    // The service of type T; it must exist.
    template <class T>
    T& Get() const
    {
        T* found = Find<T>();
        if (!found)
            std::terminate();
        return *found;
    }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    std::vector<Entry> m_services;
};
