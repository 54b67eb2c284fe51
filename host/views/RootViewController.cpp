/*
 * Tears down the GL view before the image view, and has presentComposer store the message in
 * SmsOutbox, failing when no data folder is given.
 */
#include "host/RootViewController.h"

namespace host {

RootViewController::~RootViewController()
{
    m_glView.reset();
    m_imageView.reset();
}

SmsResult RootViewController::presentComposer(
    const std::string& dataDir, int heldDirFd, const std::string& address, const std::string& body)
{
    if (dataDir.empty())
        return SmsResult::Failed;
    return SmsOutbox(dataDir, heldDirFd).send(address, body);
}

} // namespace host
