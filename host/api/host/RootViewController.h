#pragma once
// The root view controller of a build that hangs its views under one: it owns the views the window shows
// (the GL surface and the sink of the window's picture) until it is released at clean-up, and it presents
// the message composer. On the desktop the composer is the outbox, so the result is known when presenting
// returns.
#include "host/FrameSink.h"
#include "host/GlSurface.h"
#include "host/SmsOutbox.h"
#include <memory>
#include <string>

namespace host {

class RootViewController {
public:
    RootViewController() = default;
    RootViewController(const RootViewController&) = delete;
    RootViewController& operator=(const RootViewController&) = delete;
    // Releases the GL view first: it hands its frames to the image view.
    ~RootViewController();

    void holdGlView(std::unique_ptr<GlSurface> view) { m_glView = std::move(view); }
    void holdImageView(std::unique_ptr<FrameSink> view) { m_imageView = std::move(view); }
    GlSurface* glView() const { return m_glView.get(); }
    FrameSink* imageView() const { return m_imageView.get(); }

    // The composer, presented modally: the text to the one recipient, stored in the outbox of dataDir, through
    // the descriptor the folder is held by when there is one (heldDirFd, else -1).
    SmsResult presentComposer(
        const std::string& dataDir, int heldDirFd, const std::string& address, const std::string& body);

private:
    std::unique_ptr<GlSurface> m_glView;
    std::unique_ptr<FrameSink> m_imageView;
};

} // namespace host
