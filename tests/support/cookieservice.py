'''python3-dbusmock template: a desktop service that hands out inhibit cookies.

The service is the bus name the mock is started for (TOVANI_MOCK_BUS_NAME); its methods exist
before the mock answers its first call. Parameters: "answer", the python body of Inhibit.
'''
import os

SERVICES = {
    'org.freedesktop.PowerManagement': ('/org/freedesktop/PowerManagement/Inhibit',
                                        'org.freedesktop.PowerManagement.Inhibit',
                                        'ss', 'UnInhibit'),
    'org.gnome.SessionManager': ('/org/gnome/SessionManager', 'org.gnome.SessionManager',
                                 'susu', 'Uninhibit'),
    'org.freedesktop.ScreenSaver': ('/org/freedesktop/ScreenSaver',
                                    'org.freedesktop.ScreenSaver', 'ss', 'UnInhibit'),
}

BUS_NAME = os.environ['TOVANI_MOCK_BUS_NAME']
MAIN_OBJ, MAIN_IFACE, SIGNATURE, RELEASE = SERVICES[BUS_NAME]
SYSTEM_BUS = False


def load(mock, parameters):
    answer = (parameters or {}).get('answer', 'ret = 17')
    mock.AddMethods(MAIN_IFACE, [
        ('Inhibit', SIGNATURE, 'u', answer),
        (RELEASE, 'u', '', ''),
        ('SimulateUserActivity', '', '', ''),
    ])
