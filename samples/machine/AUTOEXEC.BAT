@ECHO OFF
REM Startdatei fÅr DOS und Windows
PROMPT $P$G
PATH C:\DOS;C:\WINDOWS
