# Saves a workbook with a password through LibreOffice (run with Debian's python3-uno): an .xlsx
# becomes a compound document holding the encrypted package, as Excel writes one; an .xls holds
# its records encrypted after a FILEPASS record; an .ods keeps its parts encrypted, as its
# manifest says.
# With "structure" (and a password or none) the workbook's structure is protected instead
# (保护电子表格结构) and no password to open is set: Calc then saves an .xls encrypted under the
# format's default password, which every spreadsheet program opens without asking.
import os
import shutil
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import NamedValue, PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


def main(source, target, password, structure):
    profile = tempfile.mkdtemp()
    copy = os.path.join(profile, "source" + os.path.splitext(source)[1])  # a lock file is left beside it
    shutil.copyfile(source, copy)
    pipe = "tolvari_corpus_%d" % os.getpid()
    office = subprocess.Popen(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--norestore",
                               "--accept=pipe,name=%s;urp;" % pipe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desktop = None
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        for _ in range(150):
            try:
                context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                time.sleep(0.2)
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        doc = None
        for _ in range(50):  # the office takes documents a moment after it answers
            doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(copy), "_blank", 0,
                                               (prop("Hidden", True),))
            if doc:
                break
            time.sleep(0.2)
        if structure:
            doc.protect(password)
            args = (prop("FilterName", "MS Excel 97"),)
        elif target.endswith(".xls"):
            args = (prop("FilterName", "MS Excel 97"), prop("Password", password))
        elif target.endswith(".ods"):
            args = (prop("FilterName", "calc8"), prop("Password", password))
        else:
            key = uno.Any("[]com.sun.star.beans.NamedValue",
                          (NamedValue("OOXPassword", password), NamedValue("CryptoType", "Standard")))
            args = (prop("FilterName", "Calc MS Excel 2007 XML"), prop("EncryptionData", key))
        uno.invoke(doc, "storeToURL", (uno.systemPathToFileUrl(os.path.abspath(target)),
                                       uno.Any("[]com.sun.star.beans.PropertyValue", args)))
        doc.close(True)
    finally:
        try:
            desktop.terminate()
        except Exception:
            pass
        try:
            office.wait(timeout=30)
        except subprocess.TimeoutExpired:
            office.kill()


if len(sys.argv) > 3 and sys.argv[3] == "structure":
    main(sys.argv[1], sys.argv[2], sys.argv[4] if len(sys.argv) > 4 else "", True)
else:
    main(sys.argv[1], sys.argv[2], "密码", False)
