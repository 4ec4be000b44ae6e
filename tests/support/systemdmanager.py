'''python3-dbusmock template: the user's service manager (org.freedesktop.systemd1), as far as
it tells which units run: ListUnits, Subscribe, and UnitNew and UnitRemoved sent to subscribers.
The test starts and ends units with StartUnit and EndUnit (a unit's name) on the mock interface.
'''
import dbus

from dbusmock import MOCK_IFACE

BUS_NAME = 'org.freedesktop.systemd1'
MAIN_OBJ = '/org/freedesktop/systemd1'
MAIN_IFACE = 'org.freedesktop.systemd1.Manager'
SYSTEM_BUS = False


def load(mock, parameters):
    mock.units = []
    mock.subscribers = 0
    mock.AddMethods(MAIN_IFACE, [
        ('Subscribe', '', '', 'self.subscribers += 1'),
        ('ListUnits', '', 'a(ssssssouso)', 'ret = self.list_units()'),
    ])
    mock.list_units = lambda: [
        (name, '', 'loaded', 'active', 'running', '', unit_path(name), dbus.UInt32(0), '',
         dbus.ObjectPath('/')) for name in mock.units]


def unit_path(name):
    escaped = ''.join(c if c.isalnum() else '_%02x' % ord(c) for c in name)
    return dbus.ObjectPath('/org/freedesktop/systemd1/unit/' + escaped)


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='')
def StartUnit(self, name):
    self.units.append(str(name))
    self.EmitSignal(MAIN_IFACE, 'UnitNew', 'so', [name, unit_path(name)])


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='')
def EndUnit(self, name):
    self.units.remove(str(name))
    self.EmitSignal(MAIN_IFACE, 'UnitRemoved', 'so', [name, unit_path(name)])
