; A stored query of the installation: one line per key.
[Search]
Info=Szerződéses partnerek
SQL=select partner_kod, nev, isz, telepules, cim, telefon, email from partner where (szerzodeses = true) and (partner_kod <> 999999999) order by nev
Srch=nev
Goto=partner
