# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the help's page with the licence's full text, made from LICENSE so that the two never
# differ. Usage: cmake -DLICENCE=<LICENSE> -DPAGE=<licence.html> -P LicencePage.cmake
file(READ ${LICENCE} text)
string(REPLACE "&" "&amp;" text "${text}")
string(REPLACE "<" "&lt;" text "${text}")
string(REPLACE ">" "&gt;" text "${text}")
file(WRITE ${PAGE}.new "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<title>GNU General Public License, version 3</title>
<style>
body { font-family: sans-serif; max-width: 48em; margin: 2em auto; padding: 0 1em; color: #222; }
pre { white-space: pre-wrap; }
</style>
</head>
<body>
<p><a href=\"index.html#licence\">Memvara Lite help</a></p>
<pre id=\"text\">${text}</pre>
</body>
</html>
")
file(RENAME ${PAGE}.new ${PAGE})
