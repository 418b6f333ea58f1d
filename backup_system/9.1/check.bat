@echo off
rem Tells whether FILE is an archive the server's pg_restore can read, before
rem a restore empties anything: exit code 0 when pg_restore lists its
rem contents. Nothing is connected to.
rem   check.bat FILE
setlocal
if "%~1"=="" exit /b 2
set "PGRESTORE=pg_restore.exe"
if exist "%~dp0pg_restore.exe" set "PGRESTORE=%~dp0pg_restore.exe"
"%PGRESTORE%" --list %1 >nul
exit /b %ERRORLEVEL%
