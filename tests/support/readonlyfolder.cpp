/*
 * Takes write permission off a folder and lowers the capabilities that would let root ignore that,
 * then undoes both on destruction. The constructor notes whether a capability was really dropped,
 * so a process that had none is not asked to raise it.
 */
#include "readonlyfolder.h"

#include <QFile>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// The capabilities that let root write where the permissions say no.
constexpr unsigned overrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// Lowers or raises them in the effective set (they stay permitted, so they can come back).
bool setOverride(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    bool had = false;
    for (unsigned cap : overrides) {
        // Capabilities are spread over 32-bit words: number 3 is bit 3 of word 0.
        const unsigned bit = 1u << (cap % 32);
        auto& effective = data[cap / 32].effective;
        had = had || (effective & bit);
        // Only permitted bits may be raised; asking for another would make capset fail as a whole.
        if (on)
            effective |= data[cap / 32].permitted & bit;
        else
            effective &= ~bit;
    }
    return syscall(SYS_capset, &header, data) == 0 && had;
}
} // namespace

ReadOnlyFolder::ReadOnlyFolder(QString path)
    : m_path(std::move(path)) {
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Comes after the permission change, which needs CAP_FOWNER if the folder belongs to someone
    // else. The destructor reverses the order for the same reason.
    m_droppedOverride = setOverride(false);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (m_droppedOverride)
        setOverride(true);
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::ExeOther);
}
