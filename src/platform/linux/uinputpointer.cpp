/*
 * Feeds relative motion into the kernel through a virtual mouse made when it is first needed.
 * moveBy() creates the device if m_fd holds no descriptor, then writes one event per axis and a
 * closing report. m_fd is the only state: -1 means no device yet, and the destructor removes a
 * device that was made.
 */
#include "uinputpointer.h"

#include <cstring>
#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
const char* const devicePath = "/dev/uinput";

bool emit(int fd, unsigned short type, unsigned short code, int value) {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    return write(fd, &event, sizeof event) == ssize_t(sizeof event);
}
} // namespace

UInputPointer::~UInputPointer() {
    if (m_fd >= 0) {
        ioctl(m_fd, UI_DEV_DESTROY);
        close(m_fd);
    }
}

bool UInputPointer::isWritable() {
    return access(devicePath, W_OK) == 0;
}

bool UInputPointer::create() {
    const int fd = open(devicePath, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    std::strncpy(setup.name, "Tovani pointer", UINPUT_MAX_NAME_SIZE - 1);
    // A button makes the device a pointer to the compositor's input stack.
    const bool ok = ioctl(fd, UI_SET_EVBIT, EV_KEY) == 0 &&
                    ioctl(fd, UI_SET_KEYBIT, BTN_LEFT) == 0 &&
                    ioctl(fd, UI_SET_EVBIT, EV_REL) == 0 && ioctl(fd, UI_SET_RELBIT, REL_X) == 0 &&
                    ioctl(fd, UI_SET_RELBIT, REL_Y) == 0 && ioctl(fd, UI_DEV_SETUP, &setup) == 0 &&
                    ioctl(fd, UI_DEV_CREATE) == 0;
    // m_fd is still -1 here, so the next moveBy() tries the whole setup again.
    if (!ok) {
        close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

bool UInputPointer::moveBy(int dx, int dy) {
    if (m_fd < 0 && !create())
        return false;
    // The kernel groups both axes into one motion at SYN_REPORT; the first failed write skips the
    // rest and gives false.
    return emit(m_fd, EV_REL, REL_X, dx) && emit(m_fd, EV_REL, REL_Y, dy) &&
           emit(m_fd, EV_SYN, SYN_REPORT, 0);
}
