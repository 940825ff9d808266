"""Reads the accessible tree of the running Tintalo over AT-SPI.

  atspi_tree.py dump            one line per object: role, name, text, first line of the
                                description and the action names, tab-separated
  atspi_tree.py watch SECONDS   after printing "ready", the text changes for SECONDS:
                                name and new text of each object, tab-separated
  atspi_tree.py focus NAME      gives the keyboard focus to the first object named NAME
  atspi_tree.py describe NAME   the whole description of the first object named NAME, then
                                its actions, one a line: name, tab, key binding
  atspi_tree.py act NAME ACTION does the action named ACTION of the first object named NAME
"""
import sys
import time

import pyatspi
from gi.repository import GLib

APP_NAME = "Korvanet Tintalo"


def find_app():
    for _ in range(400):  # 20 s
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == APP_NAME and app.childCount > 0:
                return app
        time.sleep(0.05)
    sys.exit("no application named %r on the accessibility bus" % APP_NAME)


def text_of(obj):
    try:
        text = obj.queryText()
    except NotImplementedError:
        return ""
    return text.getText(0, -1)


def actions_of(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return ""
    return ",".join(action.getName(i) for i in range(action.nActions))


def clean(value):
    return value.replace("\t", " ").replace("\n", " | ")


def dump(obj):
    description = obj.description.split("\n")[0]
    fields = [obj.getRoleName(), obj.name, text_of(obj), description, actions_of(obj)]
    print("\t".join(clean(f) for f in fields))
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            dump(child)


def watch(seconds):
    def changed(event):
        print("%s\t%s" % (clean(event.source.name), clean(text_of(event.source))), flush=True)

    pyatspi.Registry.registerEventListener(changed, "object:text-changed:insert")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    GLib.idle_add(lambda: print("ready", flush=True) and False)
    pyatspi.Registry.start()


def find(obj, name):
    if obj.name == name:
        return obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        found = find(child, name) if child is not None else None
        if found is not None:
            return found
    return None


def main():
    app = find_app()
    if sys.argv[1] == "dump":
        for i in range(app.childCount):
            dump(app.getChildAtIndex(i))
    elif sys.argv[1] == "focus":
        target = find(app, sys.argv[2])
        if target is None or not target.queryComponent().grabFocus():
            sys.exit("cannot focus %r" % sys.argv[2])
    elif sys.argv[1] in ("describe", "act"):
        target = find(app, sys.argv[2])
        if target is None:
            sys.exit("no object %r" % sys.argv[2])
        action = target.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if sys.argv[1] == "describe":
            print(target.description)
            for i, name in enumerate(names):
                print("%s\t%s" % (name, action.getKeyBinding(i)))
        elif sys.argv[3] not in names or not action.doAction(names.index(sys.argv[3])):
            sys.exit("%r cannot do %r; it can: %s" % (sys.argv[2], sys.argv[3], names))
    else:
        watch(float(sys.argv[2]))


main()
