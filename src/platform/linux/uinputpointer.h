#pragma once

// A virtual relative pointer made through /dev/uinput, where the user may write to it (a udev
// rule or group membership the user set up). Created on first use, kept until destruction.
class UInputPointer {
public:
    UInputPointer() = default;
    ~UInputPointer();
    UInputPointer(const UInputPointer&) = delete;
    UInputPointer& operator=(const UInputPointer&) = delete;

    static bool isWritable();
    bool moveBy(int dx, int dy);

private:
    bool create();
    int m_fd = -1;
};
