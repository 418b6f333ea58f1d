@echo off
rem Restores a backup made by backup.bat into an emptied database with the
rem server's pg_restore, in one transaction: either the whole backup is
rem loaded or nothing is.
rem   restore.bat HOST PORT USER DATABASE FILE
rem The password comes from the environment (PGPASSWORD) or the password
rem file, never from the command line. Exit code 0: the restore is complete.
setlocal
if "%~5"=="" exit /b 2
set "PGRESTORE=pg_restore.exe"
if exist "%~dp0pg_restore.exe" set "PGRESTORE=%~dp0pg_restore.exe"
"%PGRESTORE%" --host=%1 --port=%2 --username=%3 --no-password --dbname=%4 --single-transaction %5
exit /b %ERRORLEVEL%
