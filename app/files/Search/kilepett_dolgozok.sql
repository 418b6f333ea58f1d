; A stored query of the installation: one line per key.
[Search]
Info=Kilépett dolgozók
SQL=select dolgozo_kod, dolgozo_pkod, dolgozo_tkod, nev, leanykorinev, anyn, datum_szuletes, datum_kilepdat from dolgozo where statusz = 'Kilépett' order by nev
Srch=nev
Goto=dolgozo
