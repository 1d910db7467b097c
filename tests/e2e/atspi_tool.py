# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads and drives the program through the accessibility tree. Runs under Debian's own interpreter,
which has pyatspi; the tests call it through harness.py.

  atspi_tool.py press APP NAME    presses the first showing control named NAME (by its own name or
                                  by the label it is labelled by, as every command below)
  atspi_tool.py controls APP      prints role<TAB>name of every showing control, one a line
  atspi_tool.py labels APP        prints the name of every showing label, one a line
  atspi_tool.py focus APP         prints the name of each control of APP that takes the focus, one a line,
                                  as it happens, until stopped; reaches menus, which are not in the tree
  atspi_tool.py locate APP NAME [ITEM]   prints x y width height (screen) of the showing control
                                  named NAME, or of the item ITEM of that list or table
  atspi_tool.py text APP NAME     prints the text the showing control named NAME holds (a field, a
                                  spin box)
  atspi_tool.py locate-label APP PREFIX   prints x y width height (screen) of the first showing label
                                  whose name starts with PREFIX (a sticker's text, named by it)
  atspi_tool.py locate-in APP X Y WIDTH HEIGHT NAME   the same for the control named NAME whose centre
                                  lies in that screen box: one window's control where several have one
                                  of that name (stickers, the panel)
"""
import sys

import pyatspi

# Roles a person operates; each of them needs a name a screen reader can say.
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_DATE_EDITOR,
}


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name:
            return app
    return None


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # a window that went away meanwhile
        return False


def controls(node):
    """Every showing control under node, depth first."""
    found = []
    try:
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return found
    for child in children:
        if child is None or not showing(child):
            continue
        if child.getRole() in CONTROL_ROLES:
            found.append(child)
        # A table's cells and a list's items are its own; they are not controls of their own.
        if child.getRole() not in (pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST):
            found.extend(controls(child))
    return found




def label_nodes(node):
    """The showing labels under node, depth first."""
    found = []
    try:
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return found
    for child in children:
        if child is None or not showing(child):
            continue
        if child.getRole() == pyatspi.ROLE_LABEL:
            found.append(child)
        found.extend(label_nodes(child))
    return found


def named(control, name):
    """Whether control goes by name: its own, or its label's. The bridge names a combo box by the
    entry it shows, and tells what it is for through the label it is labelled by."""
    if control.name == name:
        return True
    try:
        relations = control.getRelationSet()
    except Exception:  # a window that went away meanwhile
        return False
    # Only a label proper: a group box also labels every control in it.
    for relation in relations:
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for index in range(relation.getNTargets()):
                label = relation.getTarget(index)
                if label.getRole() == pyatspi.ROLE_LABEL and label.name == name:
                    return True
    return False


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def inside(box, area):
    x, y, width, height = box
    left, top, area_width, area_height = area
    return left <= x + width // 2 < left + area_width and top <= y + height // 2 < top + area_height


def main():
    command, app_name = sys.argv[1], sys.argv[2]
    app = application(app_name)
    if app is None:
        print("no application %s on the accessibility bus" % app_name, file=sys.stderr)
        return 3
    if command == "controls":
        for control in controls(app):
            print("%s\t%s" % (control.getRoleName(), control.name))
        return 0
    if command == "labels":
        for label in label_nodes(app):
            print(label.name)
        return 0
    if command == "press":
        name = sys.argv[3]
        for control in controls(app):
            if named(control, name):
                action = control.queryAction()
                names = [action.getName(index).lower() for index in range(action.nActions)]
                # A check box offers Toggle besides the bridge's SetFocus; focusing is the last resort.
                for wanted in ("press", "click", "toggle", "setfocus"):
                    if wanted in names:
                        action.doAction(names.index(wanted))
                        return 0
                action.doAction(0)
                return 0
        print("no showing control named %r" % name, file=sys.stderr)
        return 1
    if command == "focus":
        def focused(event):
            if event.detail1 and event.host_application is not None and event.host_application.name == app_name:
                print(event.source.name, flush=True)
        pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
        print("listening", flush=True)
        pyatspi.Registry.start()
        return 0
    if command == "locate":
        name, item = sys.argv[3], sys.argv[4] if len(sys.argv) > 4 else None
        for control in controls(app):
            if not named(control, name):
                continue
            if item is None:
                print("%d %d %d %d" % extents(control))
                return 0
            for index in range(control.childCount):
                child = control.getChildAtIndex(index)
                if child is not None and child.name == item and showing(child):
                    print("%d %d %d %d" % extents(child))
                    return 0
        print("no showing item %r in %r" % (item, name), file=sys.stderr)
        return 1
    if command == "text":
        name = sys.argv[3]
        for control in controls(app):
            if named(control, name):
                print(control.queryText().getText(0, -1))
                return 0
        print("no showing control named %r" % name, file=sys.stderr)
        return 1
    if command == "locate-label":
        prefix = sys.argv[3]
        for label in label_nodes(app):
            if label.name.startswith(prefix):
                print("%d %d %d %d" % extents(label))
                return 0
        print("no showing label starting %r" % prefix, file=sys.stderr)
        return 1
    if command == "locate-in":
        area, name = tuple(int(v) for v in sys.argv[3:7]), sys.argv[7]
        elsewhere = []
        for control in controls(app):
            if named(control, name):
                if inside(extents(control), area):
                    print("%d %d %d %d" % extents(control))
                    return 0
                elsewhere.append(extents(control))
        print("no showing control named %r in %s; named so at %s" % (name, area, elsewhere), file=sys.stderr)
        return 1
    print("unknown command %s" % command, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
