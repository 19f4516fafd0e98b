-- A date is its day number: 81453 is 1 January 2024.
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, TP_VARIABLE, DATO, DESCRIPCION) VALUES
  ('1001', 'No', 'No', 'Sue:DiasMes', 'Numerica', '00000030', 'Días del mes laboral'),
  ('1001', 'No', 'No', 'Sue:Minimo', 'Numerica', '01300000', 'Salario mínimo mensual'),
  ('1001', 'No', 'No', 'Sue:Vigencia', 'Fecha', '81453', 'Vigencia del último aumento'),
  ('1001', 'RS', 'SIN', 'Sue:Vigencia', 'Fecha', '81513', 'Vigencia del aumento convencional'),
  ('1001', 'TN', 'QU', 'Sue:DiasPeriodo', 'Numerica', '00000015', 'Días de la quincena'),
  ('1002', 'RL', 'SI', 'Sue:FactorPrest', 'Numerica', '00000030', 'Factor prestacional, por ciento'),
  ('1003', 'CT', 'A', 'Sue:Porcentaje', 'Numerica', '00000075', 'Porcentaje del salario mínimo'),
  ('1010', 'No', 'No', 'Aux:TopeSalarios', 'Numerica', '00000002', 'Tope en salarios mínimos'),
  ('1010', 'RL', 'AP', 'Aux:Paga', 'Alfanumerica', 'N', 'Los aprendices no lo reciben'),
  ('1101', 'No', 'No', 'Ext:TopeSemana', 'Numerica', '00000012', 'Horas extras por semana'),
  ('1101', 'NV', '1', 'Ext:Paga', 'Alfanumerica', 'N', 'Los directivos no causan extras'),
  ('1110', 'TU', 'T3', 'Ext:HorasTurno', 'Numerica', '00000008', 'Horas con recargo en el turno'),
  ('1201', 'AR', 'COM', 'Com:Meta', 'Numerica', '45000000', 'Meta mensual de ventas'),
  ('1201', 'CC', '2020', 'Com:Meta', 'Numerica', '80000000', 'Meta mensual de exportaciones'),
  ('1201', 'EM', '1005', 'Com:GarantiaHasta', 'Fecha', '81634', 'Fin de la comisión garantizada'),
  ('1401', 'AG', 'AG', 'Frt:Base', 'Alfanumerica', 'BVAC', 'Conceptos que forman la base'),
  ('1401', 'CL', 'C', 'Vac:Inicio', 'Fecha', '81810', 'Inicio de las vacaciones colectivas'),
  ('1501', 'AG', 'AG', 'Frt:Base', 'Alfanumerica', 'BPRI', 'Conceptos que forman la base'),
  ('1501', 'RS', 'SIN', 'Pri:Dias', 'Numerica', '00000020', 'Días de prima por semestre'),
  ('1502', 'AG', 'AG', 'Frt:Base', 'Alfanumerica', 'BCES', 'Conceptos que forman la base'),
  ('1601', 'MT', '04', 'Ind:DiasPrimerAno', 'Numerica', '00000030', 'Días por el primer año'),
  ('2001', 'MA', 'IBC', 'Frt:Base', 'Alfanumerica', 'IBC', 'Ingreso base de cotización'),
  ('2001', 'No', 'No', 'Seg:TopeSalarios', 'Numerica', '00000025', 'Tope en salarios mínimos'),
  ('2002', 'MA', 'IBC', 'Frt:Base', 'Alfanumerica', 'IBC', 'Ingreso base de cotización'),
  ('2002', 'RL', 'PE', 'Seg:Cotiza', 'Alfanumerica', 'N', 'Los pensionados no cotizan'),
  ('2010', 'No', 'No', 'Ret:ValorUVT', 'Numerica', '00047065', 'Valor de la UVT'),
  ('2301', 'OG', 'FONDO', 'Cuo:Afiliado', 'Alfanumerica', 'SI', 'Solo para los afiliados');

INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, TP_VARIABLE, DATO, DESCRIPCION)
  SELECT CONCEPTO, 'No', 'No', 'Lqd:Debug', 'Numerica', '0', 'Rastrear la liquidación periódica'
  FROM CPT WHERE POL_PERIOD IN ('SUELD', 'AUXTR', 'SEGSO', 'RETFT');
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, TP_VARIABLE, DATO, DESCRIPCION)
  SELECT CONCEPTO, 'No', 'No', 'ldf:Debug', 'Numerica', '0', 'Rastrear la liquidación definitiva'
  FROM CPT WHERE POL_DEF IN ('VACAC', 'PRIMA', 'CESAN', 'INDEM');
INSERT INTO CVR (CONCEPTO, RELACION, ARGUMENTO, VARIABLE_, TP_VARIABLE, DATO, DESCRIPCION)
  SELECT CONCEPTO, 'No', 'No', 'Pmc:Debug', 'Numerica', '0', 'Rastrear el cálculo de promedios'
  FROM CPT WHERE POL_CONSOL = 'CONSO';
UPDATE CVR SET DATO = '1' WHERE CONCEPTO IN ('1502', '2010') AND VARIABLE_ LIKE '%:Debug';
UPDATE CVR SET REGLA = DESCRIPCION;

-- The variables that each policy module and each procedure understands.
INSERT INTO WRK (TIPO, SUBTIPO, CNS, ATRIBUTO) VALUES
  ('Politica', 'SUELD.MDL', 1, 'Sue:DiasMes'), ('Politica', 'SUELD.MDL', 2, 'Sue:DiasPeriodo'),
  ('Politica', 'SUELD.MDL', 3, 'Sue:Minimo'), ('Politica', 'SUELD.MDL', 4, 'Sue:Porcentaje'),
  ('Politica', 'SUELD.MDL', 5, 'Sue:FactorPrest'), ('Politica', 'SUELD.MDL', 6, 'Sue:Vigencia'),
  ('Politica', 'AUXTR.MDL', 1, 'Aux:Paga'), ('Politica', 'AUXTR.MDL', 2, 'Aux:TopeSalarios'),
  ('Politica', 'HEXTR.MDL', 1, 'Ext:Paga'), ('Politica', 'HEXTR.MDL', 2, 'Ext:TopeSemana'),
  ('Politica', 'HEXTR.MDL', 3, 'Ext:HorasTurno'),
  ('Politica', 'COMIS.MDL', 1, 'Com:Meta'), ('Politica', 'COMIS.MDL', 2, 'Com:GarantiaHasta'),
  ('Politica', 'VACAC.MDL', 1, 'Vac:Inicio'), ('Politica', 'PRIMA.MDL', 1, 'Pri:Dias'),
  ('Politica', 'INDEM.MDL', 1, 'Ind:DiasPrimerAno'),
  ('Politica', 'SEGSO.MDL', 1, 'Seg:Cotiza'), ('Politica', 'SEGSO.MDL', 2, 'Seg:TopeSalarios'),
  ('Politica', 'RETFT.MDL', 1, 'Ret:ValorUVT'), ('Politica', 'CUOTA.MDL', 1, 'Cuo:Afiliado'),
  ('Politica', 'O_lqd.MDL', 1, 'Lqd:Debug'), ('Politica', 'O_lqd.MDL', 2, 'Lqd:Redondeo'),
  ('Politica', 'Ldfnw.MDL', 1, 'ldf:Debug'), ('Politica', 'Rcall.MDL', 1, 'Rst:NetoMinimo'),
  ('Politica', 'frtgn.MDL', 1, 'Frt:Base'),
  ('VarCptGen', 'Promedios', 1, 'Pmc:Debug'), ('VarCptGen', 'Promedios', 2, 'Pmc:Meses'),
  ('VarCptGen', 'Comprobante', 1, 'Cmp:Imprime'), ('VarCptGen', 'Comprobante', 2, 'Cmp:Orden');
