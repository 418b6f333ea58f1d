@echo off
rem Writes a backup of one database with the server's pg_dump.
rem   backup.bat HOST PORT USER DATABASE FORMAT FILE
rem FORMAT is c (the server's own archive format) or t (a tar archive). The
rem password comes from the environment (PGPASSWORD) or the user's password
rem file, never from the command line. Exit code 0: the backup is whole.
setlocal
if "%~6"=="" exit /b 2
set "PGDUMP=pg_dump.exe"
if exist "%~dp0pg_dump.exe" set "PGDUMP=%~dp0pg_dump.exe"
"%PGDUMP%" --host=%1 --port=%2 --username=%3 --no-password --format=%5 --file=%6 --dbname=%4
set "RC=%ERRORLEVEL%"
if not "%RC%"=="0" if exist %6 del /q %6
exit /b %RC%
