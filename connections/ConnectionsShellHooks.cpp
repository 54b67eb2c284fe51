/*
 * Registers the static set-up and tear-down routines of the HTTP connection and message connection
 * classes with the platform shell, each pair under its own StaticsOf key, so the shell decides
 * when they run.
 */
#include "ConnectionsShellHooks.h"

#include "javax/microedition/io/HttpConnection.h"
#include "javax/wireless/messaging/MessageConnection.h"
#include "platform/ShellHooks.h"

void registerConnectionsShellHooks()
{
    using javax::microedition::io::HttpConnection;
    platform::registerStatics(platform::StaticsOf::HttpConnection, &HttpConnection::HttpConnection_staticInit,
        &HttpConnection::HttpConnection_staticDestroy);
    using javax::wireless::messaging::MessageConnection;
    platform::registerStatics(platform::StaticsOf::MessageConnection, &MessageConnection::MessageConnection_staticInit,
        &MessageConnection::MessageConnection_staticDestroy);
}
