'''python3-dbusmock template: GNOME's idle monitor (org.gnome.Mutter.IdleMonitor).

Its watches fire as the compositor's do: an idle watch each time the idle time reaches its
interval, a user-active watch once, at the next input, and is gone after that. The test moves
the idle time with SetIdletime (milliseconds) on the mock interface; a value below the current
one is input. Parameter: "idletime", the idle time at the start (0).
'''
import dbus

from dbusmock import MOCK_IFACE

BUS_NAME = 'org.gnome.Mutter.IdleMonitor'
MAIN_OBJ = '/org/gnome/Mutter/IdleMonitor/Core'
MAIN_IFACE = 'org.gnome.Mutter.IdleMonitor'
SYSTEM_BUS = False


def load(mock, parameters):
    mock.idletime = int((parameters or {}).get('idletime', 0))
    # id -> interval in ms, or None for a user-active watch
    mock.watches = {}
    mock.last_watch = 0
    mock.add_watch = lambda interval: add_watch(mock, interval)
    mock.AddMethods(MAIN_IFACE, [
        ('GetIdletime', '', 't', 'ret = dbus.UInt64(self.idletime)'),
        ('AddIdleWatch', 't', 'u', 'ret = self.add_watch(int(args[0]))'),
        ('AddUserActiveWatch', '', 'u', 'ret = self.add_watch(None)'),
        ('RemoveWatch', 'u', '', 'self.watches.pop(int(args[0]), None)'),
    ])


def add_watch(self, interval):
    self.last_watch += 1
    self.watches[self.last_watch] = interval
    return dbus.UInt32(self.last_watch)


@dbus.service.method(MOCK_IFACE, in_signature='t', out_signature='')
def SetIdletime(self, ms):
    before, self.idletime = self.idletime, int(ms)
    fired = []
    if self.idletime < before:
        fired = [i for i, interval in self.watches.items() if interval is None]
        for i in fired:
            del self.watches[i]
        # Input, and the idle time counts from it again: idle watches it passed fire too.
        before = 0
    fired += [i for i, interval in self.watches.items()
              if interval is not None and before < interval <= self.idletime]
    for i in fired:
        self.EmitSignal(MAIN_IFACE, 'WatchFired', 'u', [dbus.UInt32(i)])
