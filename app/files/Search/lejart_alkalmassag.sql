; A stored query of the installation: one line per key.
[Search]
Info=Lejárt munkaköri alkalmassági vélemények
SQL=select dolgozo.dolgozo_kod, dolgozo.dolgozo_pkod, dolgozo.dolgozo_tkod, dolgozo.nev, dolgozo.taj, dolgozo_orvalk.datum_kelt, dolgozo_orvalk.datum_ervenyes from dolgozo join dolgozo_orvalk on dolgozo_orvalk.dolgozo_orvalk_dkod = dolgozo.dolgozo_kod where (dolgozo_orvalk.datum_ervenyes < NOW) and ((dolgozo.statusz <> 'Kilépett') or (dolgozo.statusz is null)) order by dolgozo.nev
Srch=dolgozo.nev
Goto=dolgozo
