#pragma once
// Something that finishes later (an asynchronous screen load, a download). A delayed task
// can wait for it; the main loop checks done() once a frame.
namespace np {

class Operation {
public:
    virtual ~Operation() = default;
    virtual bool done() const = 0;
};

} // namespace np
