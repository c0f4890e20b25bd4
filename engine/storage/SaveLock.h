#pragma once

#include <functional>

namespace engine {

// An exclusive hold on the save shared by every program or tab that could write it: in the
// browser the Web Locks API (navigator.locks.request with mode "exclusive" and ifAvailable),
// which the browser releases when the holding tab dies. Tests use a fake.
class SaveLock {
public:
    virtual ~SaveLock() = default;
    // Asks for the hold without waiting for it. `answer` is called once, at once or later,
    // with whether this side holds it now; a refused side may ask again.
    virtual void RequestIfAvailable(std::function<void(bool held)> answer) = 0;
    // Gives the hold back.
    virtual void Release() = 0;
};

}  // namespace engine
