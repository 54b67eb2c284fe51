#include "ConnectionsShellHooks.h"

#include "javax/microedition/io/HttpConnection.h"
#include "platform/ShellHooks.h"

void registerConnectionsShellHooks()
{
    using javax::microedition::io::HttpConnection;
    platform::registerStatics(platform::StaticsOf::HttpConnection, &HttpConnection::HttpConnection_staticInit,
        &HttpConnection::HttpConnection_staticDestroy);
}
