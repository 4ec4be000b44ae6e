#include "x11bell.h"

#include "qtx11connection.h"

namespace X11Bell {

void ring() {
    if (xcb_connection_t* connection = qtX11Connection()) {
        // At the bell's own volume.
        xcb_bell(connection, 0);
        xcb_flush(connection);
    }
}

} // namespace X11Bell
